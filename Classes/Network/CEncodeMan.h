// Frame codec of one connection: header, sequence numbers, and the connection's AES state.
#pragma once

#include "Network/AES.h"

#include <cstdint>
#include <string>

class CEncodeMan
{
public:
    CEncodeMan();
    virtual ~CEncodeMan();
    CEncodeMan(const CEncodeMan&) = delete;
    CEncodeMan& operator=(const CEncodeMan&) = delete;

    void Initialize();

    // Advances the send counter, writes the header for a body of n bytes, returns the body position.
    std::uint8_t* SetHeader(std::uint8_t* frame, int bodyLength);
    // Scrambles the frame; then pads and encrypts it when aes is given and outgoing encryption is on.
    void Encryption(std::uint8_t* frame, AES_ctx* aes);
    // Checks, decrypts and descrambles a whole received frame; the body, or null when rejected.
    std::uint8_t* GetHeader(std::uint8_t* frame);

    // Key agreement (see EncryptionMsg::InitAES); a previous AES state is dropped first.
    bool InitAES(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                 const std::string& serverPublic);
    // Installs a state for a key agreed with a given exponent; the seam for tests.
    bool InitAESWithExponent(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                             const std::string& serverPublic, std::uint64_t exponent);

    void SetAlwaysEncode(bool encode) { m_bAlwaysEncode = encode; }
    bool IsAlwaysEncode() const { return m_bAlwaysEncode; }
    AES_ctx* GetAES() const { return m_pAES; }
    // Padding the next outgoing frame of n body bytes will carry.
    int OutgoingPadding(int bodyLength) const;

    int GetSendCount() const { return m_iSendCount; }
    int GetLastRecvSequence() const { return m_iRecvSequence; }

private:
    void DropAES();

    int m_iSendCount = 0;
    int m_iRecvSequence = 0;
    bool m_bAlwaysEncode = false;
    AES_ctx* m_pAES = nullptr;
};
