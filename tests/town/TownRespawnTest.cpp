// Respawn, fall and costume change along the dispatcher's road: messages 49, 41 and 56 into the
// title's receiver, then the user's record, model, motions and the local player's account and view.
#include "town/TownDispatchFixture.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "System/CharStatusCalculator.h"
#include "Town/TownToyObject.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Sound.h"

#include <array>
#include <cstring>

using towntest::TownDispatchFixture;

namespace
{

// Sends messages 49, 41 and 56 for two users, the local player and another one, and checks what
// each changes in the user's record, model and motion, and for the local player in the account and
// the camera. Three builders write the messages byte by byte, and the fixture wears a user down so
// that a respawn has something to restore. The table tests send complete messages; the sweep at
// the end sends shortened ones and so fixes the order in which fields are read and stored.
constexpr unsigned int kOther = 2002;
// Serves both as the toy's number in the user's state and as the offset from the base tag under
// which the toy hangs on the model.
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);
using Costumes = std::array<std::uint8_t, 5>;

// Eight bytes without details: opcode, sequence 4, a byte, the flag and the hero. Experience 4,
// medal 1 and costumes 5 bring it to 18. With details off, the last three arguments are ignored.
std::vector<std::uint8_t> Respawn(unsigned int seq, std::uint8_t hero, bool details, std::uint32_t exp = 0,
                                  std::uint8_t medal = 0, const Costumes& costumes = {})
{
    testsupport::PacketWriter w;
    w.U8(49).U32(seq).U8(7).U8(details ? 1 : 0).U8(hero);
    if (details)
    {
        w.U32(exp).U8(medal);
        for (std::uint8_t c : costumes)
            w.U8(c);
    }
    return w.Bytes();
}

// 21 bytes: opcode, sequence 4, three floats and the state bits, which come last.
std::vector<std::uint8_t> Fall(unsigned int seq, const pf::Float3& p, std::uint32_t bits)
{
    testsupport::PacketWriter w;
    w.U8(41).U32(seq).F32(p.x).F32(p.y).F32(p.z).U32(bits);
    return w.Bytes();
}

// 17 bytes, with the five costumes ahead of the five variants. The single variant byte after the
// hero is a separate value that ends up in btCharTeam under that hero.
std::vector<std::uint8_t> Costume(unsigned int seq, std::uint8_t hero, std::uint8_t variant,
                                  const Costumes& costumes, const Costumes& variants)
{
    testsupport::PacketWriter w;
    w.U8(56).U32(seq).U8(hero).U8(variant);
    for (std::uint8_t c : costumes)
        w.U8(c);
    for (std::uint8_t v : variants)
        w.U8(v);
    return w.Bytes();
}

// Holds the two users the tests work on and the means to wear them down. The members are public
// because the sweep's checks are lambdas without captures that get the base fixture and cast it to
// this class.
class TownRespawnTest : public TownDispatchFixture
{
public:
    void SetUp() override
    {
        TownDispatchFixture::SetUp();
        me = AddLocalPlayer();
        other = AddTownUser(kOther, false);
        // Adding the users may record calls; they are dropped so that a test counts only its own.
        Calls().clear();
    }

    // A user worn by its last life: hurt, walking, with a known hero and costumes.
    void Wear(UserInfor* user, unsigned char hero)
    {
        town->ChangeCharacter(user, hero);
        // The maximum is set for the worn hero, so a respawn as another hero has to compute it
        // again and not merely refill the health.
        user->iMaxHP = CharStatusCalculator::GetMaxHP(hero, 17);
        user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(hero);
        user->sHP = 1;
        user->sBarrier = 0;
        // Zeros here differ from what the messages carry, so a stored field can be told from one
        // left alone. Position, variants and btCharTeam are not reset; tests that check them do it
        // themselves.
        user->uExp = 0;
        user->btMedal = 0;
        std::memset(user->btCostume, 0, sizeof user->btCostume);
        // Leaves state bit 1 set, which the tests read afterwards to see whether the motions were
        // reset.
        town->OnMotion(user, 1);
    }

    // Counts over the whole sound record, which grows from case to case, so callers compare with a
    // count taken before the message.
    int Gogo()
    {
        int n = 0;
        for (const auto& effect : rig.Audio().Effects())
            n += effect.file == "gogo.ogg";
        return n;
    }

    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

// Message 49: the hero is tested as it is read, before experience, medal and costumes are stored.
TEST_F(TownRespawnTest, RespawnInPlace)
{
    struct Case
    {
        const char* name;
        bool local;
        std::uint8_t hero;
        bool details;
        bool respawned;      // health back, motions reset
        unsigned char hero_; // the user's hero afterwards (it wore hero 3)
        bool stored;         // experience, medal and costumes taken
    };
    // Hero 0 means no change of hero, yet the user still respawns as the hero it wears. Heroes up
    // to 28 are taken, and 29 and above are dropped. The drop of 29 comes with details, to show
    // that they are not stored either.
    const Case cases[] = {
        {"hero 0 without details keeps hero and model", false, 0, false, true, 3, false},
        {"hero 0 with details", false, 0, true, true, 3, true},
        {"a new hero for another user", false, 5, true, true, 5, true},
        {"a new hero for the local player", true, 5, true, true, 5, true},
        {"the last hero for the local player", true, 28, true, true, 28, true},
        {"hero 29 is dropped before its details", true, 29, true, false, 3, false},
        {"hero 255 is dropped", false, 255, false, false, 3, false},
    };
    const Costumes costumes = {11, 12, 13, 14, 15};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor* user = c.local ? me : other;
        Wear(user, 3);
        // An earlier local case leaves its own hero and costumes in the account, hero 5 for
        // example, so both are put back before each case.
        Common::GetMyClientData()->btCurrentChar = 3;
        for (GameRecord& record : Common::GetMyClientData()->stRecord)
            std::memset(record.btCostume, 0, sizeof record.btCostume);
        // Without a camera user beforehand, finding the local player there can only come from the
        // message.
        Cloud::CameraData::SetCameraUserInformation(nullptr);
        // Kept to show that a respawn, even as another hero, goes on with the same model node.
        pf::ModelNode* model = user->pCharModel;
        Calls().clear();
        rig.Log().Clear();
        const int gogoBefore = Gogo();

        Receive(Respawn(user->uUserSeq, c.hero, c.details, 90000, 4, costumes));

        EXPECT_TRUE(town->errors.empty());
        EXPECT_EQ(user->btChar, c.hero_);
        EXPECT_EQ(user->pCharModel, model);
        EXPECT_EQ(user->uExp, c.stored ? 90000u : 0u);
        EXPECT_EQ(user->btGrade, c.stored ? UtilGrade::GetGrade(90000) : user->btGrade);
        EXPECT_EQ(user->btMedal, c.stored ? 4 : 0);
        EXPECT_EQ(user->btCostume[4], c.stored ? 15 : 0);
        // A dropped message leaves the user as Wear made it: health 1, motion bit set, and the
        // account's hero unchanged. The checks for a finished respawn do not apply, so the loop
        // moves on.
        if (!c.respawned)
        {
            EXPECT_EQ(user->sHP, 1);
            EXPECT_TRUE(UtilChar::IsState(*user, 1));
            EXPECT_TRUE(rig.Log().Contains("dropped"));
            EXPECT_EQ(Common::GetMyClientData()->btCurrentChar, 3);
            continue;
        }
        // Uses the hero worn afterwards, so with hero 0 the maximum is still that of hero 3.
        EXPECT_EQ(user->iMaxHP, CharStatusCalculator::GetMaxHP(c.hero_, 17));
        EXPECT_EQ(user->sHP, user->iMaxHP);
        EXPECT_EQ(user->sBarrier, user->iMaxBarrier);
        EXPECT_EQ(user->uState, 0u);
        EXPECT_EQ(MotionClip(*user), ClipFile(0, 0));
        EXPECT_TRUE(user->pCharModel->isVisible());
        const MyClientData& account = *Common::GetMyClientData();
        if (c.local)
        {
            EXPECT_EQ(account.btCurrentChar, c.hero_);
            // The account's records start at hero 1, so hero 5 is found at index 4 and hero 28 at
            // index 27. Hero 0 would index before the table, but the local cases that get here use
            // 5 and 28.
            EXPECT_EQ(account.stRecord[c.hero_ - 1].btCostume[4], c.hero != 0 ? 15 : 0);
            EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), me);
            EXPECT_EQ(Gogo(), gogoBefore + 1);
        }
        else
        {
            EXPECT_EQ(account.btCurrentChar, 3);
            EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), nullptr);
        }
    }
}

// Message 41: the bits are written after the motion reset, so they stand beside the idle clip.
TEST_F(TownRespawnTest, FallRespawnPlacesTheUser)
{
    for (bool local : {false, true})
    {
        SCOPED_TRACE(local ? "local player" : "another user");
        UserInfor* user = local ? me : other;
        // The user starts with another motion and some air time. Ending with a state of exactly 1
        // then shows that the old motion bit went and only the bits from the message remain.
        town->OnMotion(user, 2);
        user->fAirTime = 0.7f;
        Cloud::CameraData::SetCameraUserInformation(nullptr);

        Receive(Fall(user->uUserSeq, {12.0f, 3.0f, -40.0f}, 1));

        EXPECT_TRUE(town->errors.empty());
        EXPECT_EQ(user->uState, 1u);
        EXPECT_EQ(MotionClip(*user), ClipFile(0, 0));
        EXPECT_EQ(user->fAirTime, 0.0f);
        EXPECT_EQ(user->vPosition, (pf::Float3{12.0f, 3.0f, -40.0f}));
        // Record and model each keep a position, and both have to move or the user would be drawn
        // somewhere else than it stands.
        EXPECT_EQ(user->pCharModel->getPosition3D(), (pf::Float3{12.0f, 3.0f, -40.0f}));
        EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), local ? me : nullptr);
    }
    // A user not in the town: nothing read further, nothing reported.
    Receive(Fall(9999, {1.0f, 1.0f, 1.0f}, 1));
    EXPECT_TRUE(town->errors.empty());
}

// Message 56: heroes 1-27 change; 0 and 28 and above change nothing.
TEST_F(TownRespawnTest, CostumeChange)
{
    // The upper limit differs from message 49: hero 28 may respawn but cannot change costume this
    // way.
    struct Case
    {
        const char* name;
        std::uint8_t hero;
        bool changed;
    };
    const Case cases[] = {
        {"hero 4", 4, true},
        {"hero 27", 27, true},
        {"hero 0 is dropped", 0, false},
        {"hero 28 changes nothing", 28, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wear(other, 3);
        // Wear leaves these two arrays alone, so values from the previous case would otherwise
        // still be there.
        std::memset(other->btCostumeVariant, 0, sizeof other->btCostumeVariant);
        std::memset(other->btCharTeam, 0, sizeof other->btCharTeam);
        rig.Log().Clear();

        Receive(Costume(kOther, c.hero, 1, {21, 22, 23, 24, 25}, {1, 2, 3, 4, 5}));

        EXPECT_TRUE(town->errors.empty());
        EXPECT_EQ(other->btChar, c.changed ? c.hero : 3);
        EXPECT_EQ(other->btCostume[0], c.changed ? 21 : 0);
        EXPECT_EQ(other->btCostumeVariant[4], c.changed ? 5 : 0);
        if (c.hero <= 28)
        {
            // The index is the hero from the message, not the one worn: after the change to hero
            // 4, slot 4 holds the 1 sent as the variant.
            EXPECT_EQ(other->btCharTeam[c.hero], c.changed ? 1 : 0);
        }
        // A change resets the motions as well; a dropped message leaves the bit that Wear set.
        EXPECT_EQ(other->uState, c.changed ? 0u : 1u);
        EXPECT_EQ(rig.Log().Contains("dropped"), !c.changed);
    }
}

// The local player leaves the pogo stick; its lock follows the current hero's ownership, and a
// current hero outside 1-28 owns nothing and writes nothing.
TEST_F(TownRespawnTest, CostumeChangeTakesTheLocalPlayerOffThePogoStick)
{
    struct Case
    {
        const char* name;
        std::uint8_t current;
        bool owned;
    };
    const Case cases[] = {
        {"owned by the current hero", 3, true},
        {"not owned", 3, false},
        {"current hero 0", 0, true},
        {"current hero 29", 29, true},
    };
    // Toy, button and lock are looked up once and used in all four cases, so they have to survive
    // the change to hero 5 in each of them. The assertions stop the test before a missing one is
    // used.
    auto* pogo = dynamic_cast<TownToyObject*>(me->pCharModel->getChildByTag(TownScene::kTagToyBase + kPogo));
    ASSERT_NE(pogo, nullptr);
    ASSERT_NE(pogo->GetButton(), nullptr);
    pf::SceneNode* lock = pogo->GetButton()->getChildByTag(TownToyObject::kLockIconTag);
    ASSERT_NE(lock, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& account = *Common::GetMyClientData();
        account.btCurrentChar = c.current;
        std::memset(account.btHeroState, 0, sizeof account.btHeroState);
        // Hero 29 has no slot to write. For hero 0 the bit is set in slot 0, so that case shows
        // that even a set bit there does not count as owned.
        if (c.current <= 28)
            account.btHeroState[c.current] = c.owned ? TownToyObject::kPogoOwnedBit : 0;
        const auto before =
            std::vector<unsigned char>(std::begin(account.btHeroState), std::end(account.btHeroState));
        // Puts the player on the stick, in the state and with the mesh shown, so that the message
        // has something to undo.
        TownToyObject::SetUserInfoVal(kPogo, *me, true);
        pogo->SetVisibleMesh(true);
        // In the first two cases the lock starts opposite to the expected result, so the message
        // has to switch it: shown to hidden when owned, hidden to shown when not.
        lock->setVisible(c.owned);
        Calls().clear();

        // The message asks for hero 5, whose state is zero. Hiding the lock in the first case
        // therefore depends on the account's current hero 3, not on the hero being put on.
        Receive(Costume(me->uUserSeq, 5, 0, {1, 1, 1, 1, 1}, {}));

        EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo));
        EXPECT_EQ(lock->isVisible(), !(c.owned && c.current >= 1 && c.current <= 28));
        EXPECT_EQ(Count("HUD.SetJumpingStickIcon(0)"), 1);
        EXPECT_EQ(me->btChar, 5);
        // The whole table is compared, so a write for a current hero of 0 or 29 would be noticed
        // wherever in it that landed.
        EXPECT_EQ(std::vector<unsigned char>(std::begin(account.btHeroState), std::end(account.btHeroState)),
                  before);
    }
}

// Each respawn message whole, then every shorter prefix: what was read before the short field stays.
TEST_F(TownRespawnTest, TruncationSweep)
{
    const Costumes costumes = {31, 32, 33, 34, 35};
    // Wear resets most of what the checks read; position, variants and slot 6, the hero used in
    // these messages, are added here. Without this, values from a longer cut would pass for ones
    // stored by a shorter one.
    auto arrangeOther = [](TownDispatchFixture& f)
    {
        auto& t = static_cast<TownRespawnTest&>(f);
        t.Wear(t.other, 3);
        t.other->vPosition = pf::Float3{};
        t.other->btCharTeam[6] = 0;
        std::memset(t.other->btCostumeVariant, 0, sizeof t.other->btCostumeVariant);
    };
    const towntest::SweepCase cases[] = {
        {"49 with details", Respawn(kOther, 6, true, 5000, 2, costumes), arrangeOther,
         [](TownDispatchFixture& f, std::size_t cut)
         {
             UserInfor* u = static_cast<TownRespawnTest&>(f).other;
             // opcode 1, sequence 4, byte, flag, hero, experience 4, medal, costumes 5
             EXPECT_EQ(u->uExp, cut >= 12 ? 5000u : 0u);
             // Details are stored as they are read: experience is complete at byte 12, medal at
             // 13, and the costumes follow one by one from 14 to 18.
             EXPECT_EQ(u->btMedal, cut >= 13 ? 2 : 0);
             EXPECT_EQ(u->btCostume[0], cut >= 14 ? 31 : 0);
             EXPECT_EQ(u->btCostume[4], cut >= 18 ? 35 : 0);
             // Hero and health wait for the last costume, so a message cut at 17 leaves new
             // experience and medal on a user that is still hero 3 with health 1.
             EXPECT_EQ(u->btChar, cut >= 18 ? 6 : 3);
             EXPECT_EQ(u->sHP == u->iMaxHP, cut >= 18);
         }},
        {"49 without details", Respawn(kOther, 0, false), arrangeOther,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(static_cast<TownRespawnTest&>(f).other->sHP == 1, cut < 8); }},
        {"41", Fall(kOther, {5.0f, 6.0f, 7.0f}, 1), arrangeOther,
         [](TownDispatchFixture& f, std::size_t cut)
         {
             UserInfor* u = static_cast<TownRespawnTest&>(f).other;
             // The floats are complete at byte 17, but the user is moved only once the four bytes
             // of state bits are in as well.
             const pf::Float3 want = cut >= 21 ? pf::Float3{5.0f, 6.0f, 7.0f} : pf::Float3{};
             EXPECT_EQ(u->vPosition, want);
         }},
        {"56", Costume(kOther, 6, 2, costumes, {9, 9, 9, 9, 9}), arrangeOther,
         [](TownDispatchFixture& f, std::size_t cut)
         {
             UserInfor* u = static_cast<TownRespawnTest&>(f).other;
             // The character changes before the costume bytes are read.
             EXPECT_EQ(u->btChar, cut >= 7 ? 6 : 3);
             EXPECT_EQ(u->btCharTeam[6], cut >= 7 ? 2 : 0);
             // Variants are stored one at a time as they arrive, the first at byte 13. The
             // costumes come earlier in the message but are stored only when all 17 bytes are
             // there, so a cut at 13 gives a new variant beside an old costume.
             EXPECT_EQ(u->btCostumeVariant[0], cut >= 13 ? 9 : 0);
             EXPECT_EQ(u->btCostume[0], cut >= 17 ? 31 : 0);
         }},
    };
    for (const auto& c : cases)
        RunSweep(c);
}

} // namespace
