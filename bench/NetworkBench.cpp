// Cipher and frame throughput of the network layer, with OpenSSL's AES-128-CBC as the yardstick.
// Every AES implementation this processor has is measured; the "vs OpenSSL" benchmarks run ours and
// OpenSSL's in turn on the same buffer and report OpenSSL's time over ours (above 1: ours is faster).
// Run once as is (hardware paths against OpenSSL with AES-NI) and once with
//   OPENSSL_ia32cap="~0x200000200000000"
// which masks AES-NI (bit 57) and SSSE3 (bit 41), leaving OpenSSL its plain table code, to compare our
// portable path against it. The label of each comparison names the mask in force.
#include "Network/AES.h"
#include "Network/AesPath.h"
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "SideBySide.h"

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

// Ours on one path over one buffer, the chain restarting from the same IV each time.
struct OurCbc
{
    AES_ctx ctx;
    bool encrypt;

    explicit OurCbc(bool enc) : encrypt(enc) { AES_init_ctx_iv(&ctx, kKey, kIv); }
    void operator()(std::vector<std::uint8_t>& buf)
    {
        AES_ctx_set_iv(&ctx, kIv);
        if (encrypt)
            AES_CBC_encrypt_buffer(&ctx, buf.data(), static_cast<std::uint32_t>(buf.size()));
        else
            AES_CBC_decrypt_buffer(&ctx, buf.data(), static_cast<std::uint32_t>(buf.size()));
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
};

void OursCbc(benchmark::State& state, const std::string& path, bool encrypt)
{
    if (!AesPath::Select(path))
        return state.SkipWithError("path not available");
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(state.range(0)), 0x5A);
    OurCbc ours(encrypt);
    for (auto _ : state)
        ours(buf);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetLabel(AesPath::Active());
}

#ifdef SARNTORMO_HAVE_OPENSSL
// OpenSSL's CBC over the same kind of buffer, in place, without padding.
struct OpenSslCbc
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();

    explicit OpenSslCbc(bool encrypt)
    {
        EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey, kIv, encrypt ? 1 : 0);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
    }
    ~OpenSslCbc() { EVP_CIPHER_CTX_free(ctx); }
    OpenSslCbc(const OpenSslCbc&) = delete;
    OpenSslCbc& operator=(const OpenSslCbc&) = delete;

    void operator()(std::vector<std::uint8_t>& buf)
    {
        EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, kIv, -1);
        int n = 0;
        EVP_CipherUpdate(ctx, buf.data(), &n, buf.data(), static_cast<int>(buf.size()));
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
};

void TheirsCbc(benchmark::State& state, bool encrypt)
{
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(state.range(0)), 0x5A);
    OpenSslCbc theirs(encrypt);
    for (auto _ : state)
        theirs(buf);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetLabel(benchsupport::OpenSslMask());
}

void VsOpenSsl(benchmark::State& state, const std::string& path, bool encrypt)
{
    if (!AesPath::Select(path))
        return state.SkipWithError("path not available");
    std::vector<std::uint8_t> a(static_cast<std::size_t>(state.range(0)), 0x5A), b = a;
    OurCbc ours(encrypt);
    OpenSslCbc theirs(encrypt);
    benchsupport::SideBySide(
        state, "speed vs OpenSSL", [&] { theirs(b); }, [&] { ours(a); });
    if (a != b)
        state.SkipWithError("ours and OpenSSL's differ");
    state.SetLabel(std::string(AesPath::Active()) + ", " + benchsupport::OpenSslMask());
}
#endif

const int kRegistered = []
{
    for (const std::string& path : AesPath::Available())
    {
        benchmark::RegisterBenchmark(("BM_AesCbcEncrypt_Ours/" + path).c_str(), OursCbc, path, true)
            ->Arg(1024)
            ->Arg(16384);
        benchmark::RegisterBenchmark(("BM_AesCbcDecrypt_Ours/" + path).c_str(), OursCbc, path, false)
            ->Arg(1024)
            ->Arg(16384);
#ifdef SARNTORMO_HAVE_OPENSSL
        benchmark::RegisterBenchmark(("BM_AesCbcEncrypt_VsOpenSsl/" + path).c_str(), VsOpenSsl, path, true)
            ->Arg(1024)
            ->Arg(16384);
        benchmark::RegisterBenchmark(("BM_AesCbcDecrypt_VsOpenSsl/" + path).c_str(), VsOpenSsl, path, false)
            ->Arg(1024)
            ->Arg(16384);
#endif
    }
#ifdef SARNTORMO_HAVE_OPENSSL
    benchmark::RegisterBenchmark("BM_AesCbcEncrypt_OpenSsl", TheirsCbc, true)->Arg(1024)->Arg(16384);
    benchmark::RegisterBenchmark("BM_AesCbcDecrypt_OpenSsl", TheirsCbc, false)->Arg(1024)->Arg(16384);
#endif
    return 0;
}();

// One encrypted frame built by the sender's codec and checked, decrypted and descrambled by the
// receiver's, as a connection does both ways, on the path the processor chooses.
void BM_FrameEncodeDecode(benchmark::State& state)
{
    AesPath::Select(AesPath::Available().front());
    state.SetLabel(AesPath::Active());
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
