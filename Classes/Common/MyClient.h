// Operations the program shares on the account record.
#pragma once

#include <cstdint>

struct StItemData;
struct stKeyUserSetting;

namespace Common
{
namespace MyClient
{
// Reads the stored settings into the account record, the control layout included.
void LoadConfig();
// Turns the record into the offline account.
void initOfflineData();
// True while the account is at most seven days old by the server's clock.
bool IsNewAccount();
void ResetEncodeName();
void ResetEncodeID();
void ResetWeaponData();

// Currency types: 0 gold, 1 diamonds, 3 the third balance, 4 league points; others change nothing.
void AddMoney(unsigned char type, int amount);
void SpendMoney(unsigned char type, int amount);
void UpdateMoney();
// a + b - c, stopping at the ends of the int range: wallet and score sums take the server's
// numbers, which must not wrap round to a total of the other sign.
int SaturatedSum(std::int64_t a, std::int64_t b, std::int64_t c = 0);

// Marks the item as owned by hero 1-27; false when refused.
bool AddItemToInventory(unsigned char hero, const StItemData* item, int count);
bool AddItemToInventory(unsigned char hero, int key, int count);
bool AddItemToInventory(unsigned char hero, int number, unsigned char type, int count);
void EquipItem(unsigned char hero, int key, int count);

// The battle control layout: defaults from the visible size (stored too when save is set) ...
void ResetAllButtonPosition(bool save);
// ... and the stored layout on top of them.
void loadAllButtonPosition();
// The layout block's row of a movable control by its number (0-10, 14); none for another number.
stKeyUserSetting* FindButtonPosition(int control);
// Places one control: its row of the block, its placed flag and its three stored values (the
// caller flushes). False, and nothing written, for a number that names no movable control.
bool SaveButtonPosition(int control, float x, float y, float scale);
// The stored switches (not flushed) and their flags that the player changed them.
void StoreGameItemListDirection(bool down);
void StoreMoveKeyDirectionLeft(bool left);
void MarkGameItemListDirectionChanged();
void MarkMoveKeyDirectionChanged();
} // namespace MyClient
} // namespace Common
