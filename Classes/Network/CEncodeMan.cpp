#include "Network/CEncodeMan.h"

#include "Network/EncryptionMsg.h"
#include "Network/ProtocolConstants.h"

#include <cstring>

CEncodeMan::CEncodeMan()
{
    Initialize();
}

CEncodeMan::~CEncodeMan()
{
    DropAES();
}

void CEncodeMan::Initialize()
{
    m_iSendCount = 0;
    m_iRecvSequence = 0;
}

void CEncodeMan::DropAES()
{
    if (m_pAES != nullptr)
    {
        std::memset(m_pAES, 0, sizeof *m_pAES);
        delete m_pAES;
        m_pAES = nullptr;
    }
}

std::uint8_t* CEncodeMan::SetHeader(std::uint8_t* frame, int bodyLength)
{
    ++m_iSendCount;
    if (m_iSendCount >= 256)
        m_iSendCount = 0;
    const int length = bodyLength + ProtocolConstants::kHeaderSize;
    frame[0] = static_cast<std::uint8_t>(length & 0xFF);
    frame[1] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
    frame[2] = static_cast<std::uint8_t>((length >> 16) & 0x03);
    frame[3] = static_cast<std::uint8_t>(m_iSendCount);
    std::memset(frame + 4, 0, 4);
    return frame + ProtocolConstants::kHeaderSize;
}

void CEncodeMan::Encryption(std::uint8_t* frame, AES_ctx* aes)
{
    EncryptionMsg::EncodebyArray(frame);
    if (aes != nullptr && m_bAlwaysEncode)
        EncryptionMsg::Encode(frame, aes);
}

int CEncodeMan::OutgoingPadding(int bodyLength) const
{
    return (m_pAES != nullptr && m_bAlwaysEncode) ? EncryptionMsg::PaddingFor(bodyLength) : 0;
}

std::uint8_t* CEncodeMan::GetHeader(std::uint8_t* frame)
{
    const int length = EncryptionMsg::GetLength(frame);
    if (length < ProtocolConstants::kMinFrameLength || length > ProtocolConstants::kMaxFrameLength)
        return nullptr;
    const int seq = EncryptionMsg::GetSequence(frame);
    // The server relies on this order: the sequence moves on before the checksum is known.
    if (!(m_iRecvSequence >= 255 || seq > m_iRecvSequence))
        return nullptr;
    m_iRecvSequence = seq;
    if (EncryptionMsg::IsEncrypted(frame))
        EncryptionMsg::Decode(frame, m_pAES); // a wrong key fails the checksum below
    if (!EncryptionMsg::DecodebyArray(frame))
        return nullptr;
    return frame + ProtocolConstants::kHeaderSize;
}

bool CEncodeMan::InitAES(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                         const std::string& serverPublic)
{
    DropAES();
    AES_ctx* ctx = new AES_ctx();
    if (!EncryptionMsg::InitAES(outPublic, generator, modulus, serverPublic, *ctx))
    {
        delete ctx;
        return false;
    }
    m_pAES = ctx;
    return true;
}

bool CEncodeMan::InitAESWithExponent(std::string& outPublic, std::uint64_t generator,
                                     const std::string& modulus, const std::string& serverPublic,
                                     std::uint64_t exponent)
{
    DropAES();
    AES_ctx* ctx = new AES_ctx();
    if (!EncryptionMsg::InitAESWithExponent(outPublic, generator, modulus, serverPublic, exponent, *ctx))
    {
        delete ctx;
        return false;
    }
    m_pAES = ctx;
    return true;
}
