// Cipher and frame throughput of the network layer, with OpenSSL's AES-128-CBC as the yardstick.
// Run once as is and once with OPENSSL_ia32cap="~0x200000200000000" to compare against OpenSSL without
// AES-NI (a table implementation like ours).
#include "Network/AES.h"
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#ifdef SARNTORMO_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace
{

const std::uint8_t kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                               0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const std::uint8_t kIv[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr const char* kPrime = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61";
constexpr const char* kServerPublic = "3A9F00C4D2B1E8F7A6C5B4D3E2F10987";

void BM_AesCbcEncrypt_Ours(benchmark::State& state)
{
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(state.range(0)), 0x5A);
    AES_ctx ctx;
    AES_init_ctx_iv(&ctx, kKey, kIv);
    for (auto _ : state)
    {
        AES_CBC_encrypt_buffer(&ctx, buf.data(), static_cast<std::uint32_t>(buf.size()));
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesCbcEncrypt_Ours)->Arg(1024)->Arg(16384);

void BM_AesCbcDecrypt_Ours(benchmark::State& state)
{
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(state.range(0)), 0x5A);
    AES_ctx ctx;
    AES_init_ctx_iv(&ctx, kKey, kIv);
    for (auto _ : state)
    {
        AES_CBC_decrypt_buffer(&ctx, buf.data(), static_cast<std::uint32_t>(buf.size()));
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesCbcDecrypt_Ours)->Arg(1024)->Arg(16384);

#ifdef SARNTORMO_HAVE_OPENSSL
void OpenSslCbc(benchmark::State& state, bool encrypt)
{
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(state.range(0)), 0x5A);
    std::vector<std::uint8_t> out(buf.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey, kIv, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    for (auto _ : state)
    {
        int n = 0;
        EVP_CipherUpdate(ctx, out.data(), &n, buf.data(), static_cast<int>(buf.size()));
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
void BM_AesCbcEncrypt_OpenSsl(benchmark::State& state)
{
    OpenSslCbc(state, true);
}
void BM_AesCbcDecrypt_OpenSsl(benchmark::State& state)
{
    OpenSslCbc(state, false);
}
BENCHMARK(BM_AesCbcEncrypt_OpenSsl)->Arg(1024)->Arg(16384);
BENCHMARK(BM_AesCbcDecrypt_OpenSsl)->Arg(1024)->Arg(16384);
#endif

// One encrypted frame built by the sender's codec and checked, decrypted and descrambled by the
// receiver's, as a connection does both ways.
void BM_FrameEncodeDecode(benchmark::State& state)
{
    const int bodyLength = static_cast<int>(state.range(0));
    CEncodeMan sender, receiver;
    std::string pubA, pubB;
    sender.InitAESWithExponent(pubA, 2, kPrime, kServerPublic, 0x0123456789ABCDEFull);
    receiver.InitAESWithExponent(pubB, 2, kPrime, kServerPublic, 0x0123456789ABCDEFull);
    sender.SetAlwaysEncode(true);
    std::vector<std::uint8_t> body(static_cast<std::size_t>(bodyLength));
    for (int i = 0; i < bodyLength; ++i)
        body[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(bodyLength) + 8 + 16);
    std::int64_t accepted = 0;
    for (auto _ : state)
    {
        std::uint8_t* at = sender.SetHeader(frame.data(), bodyLength);
        std::memcpy(at, body.data(), body.size());
        sender.Encryption(frame.data(), sender.GetAES());
        accepted += receiver.GetHeader(frame.data()) != nullptr ? 1 : 0;
    }
    if (accepted != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("frames were rejected");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FrameEncodeDecode)->Arg(32)->Arg(1024);

void BM_KeyAgreement(benchmark::State& state)
{
    for (auto _ : state)
    {
        CEncodeMan codec;
        std::string pub;
        benchmark::DoNotOptimize(codec.InitAES(pub, 2, kPrime, kServerPublic));
    }
}
BENCHMARK(BM_KeyAgreement);

} // namespace
