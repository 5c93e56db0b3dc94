// A character dummy: a fallen player's corpse in a battle (entity kind 2), or a figure standing in the
// town that the interaction menu can target.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Scene.h"

#include <cstdint>

class CCharDummy : public pf::SceneNode, public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_CHAR_DUMMY;
    static CCharDummy* Create(pf::LayerNode* layer = nullptr) { return CreateKind<CCharDummy>(layer); }

    // The look: hero, head, body, back and helmet costume items and the hair.
    void SetDummyInfo(unsigned char hero, unsigned char head, unsigned char body, unsigned char back,
                      unsigned char helmet, unsigned char hair)
    {
        m_byHero = hero;
        m_abyLook[0] = head;
        m_abyLook[1] = body;
        m_abyLook[2] = back;
        m_abyLook[3] = helmet;
        m_abyLook[4] = hair;
    }
    unsigned char GetHero() const { return m_byHero; }
    // Head, body, back, helmet, hair.
    const unsigned char* GetLook() const { return m_abyLook; }
    // Posed as a fallen character.
    void SetUpDeadChar() { m_bDead = true; }
    bool IsDeadChar() const { return m_bDead; }
    void PlayDeadAction() { m_bDeadActionPlayed = true; }
    bool IsDeadActionPlayed() const { return m_bDeadActionPlayed; }

    std::uint32_t GetUserSeq() const { return m_uUserSeq; }
    void SetUserSeq(std::uint32_t userSeq) { m_uUserSeq = userSeq; }

private:
    std::uint32_t m_uUserSeq = 0;
    unsigned char m_byHero = 0;
    unsigned char m_abyLook[5] = {};
    bool m_bDead = false;
    bool m_bDeadActionPlayed = false;
};
