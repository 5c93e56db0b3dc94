// Per-slot knowledge of the maps looked up by map slot (0-29).
#pragma once

#include "pf/Math.h"

#include <map>
#include <string>

namespace pf
{
class ImageNode;
class Label;
class ModelNode;
class SceneNode;
class CubeTexture;
} // namespace pf
class MapObject;
class Sprite3DMergeExtend;

namespace UtilMap
{

// Every map slot lies well inside this distance of the origin on each axis; a point beyond it stands
// on no map, and its grid cell and model place make no sense.
constexpr float kMaxMapCoordinate = 100000.0f;
// Finite, and no farther than kMaxMapCoordinate from the origin on any axis.
bool IsMapPosition(const pf::Float3& point);
// The check of every reader of a point from the server (positions, targets, directions): true when
// the point may be used; otherwise one warning line naming the message, and the reader stops there
// as it does on a message cut short.
bool AcceptPacketPosition(const pf::Float3& point, unsigned char opcode);

// The spawn point and facing of the current slot (Cloud::MapData::GetMapType) for a team (any non-zero team
// counts as 1) and a position index: the team's base point moved by index x the team's step. False, with both
// outputs untouched, for a slot without an entry. The tutorial slot (16) ignores the team; its indices above
// 6 write nothing but still count as found.
bool GetRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char team, unsigned char index);

// The free-for-all point (index 0-15) of the current slot when it is 1 or 5; false, outputs untouched,
// otherwise.
bool GetRandomRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char index);

// The loading picture of a mode (two slots have their own), or none for modes without one or when the
// texture cannot be loaded.
pf::ImageNode* CreateLoadingImage(unsigned char mode, unsigned char slot);
// The mode's caption at the position, centred, in the second team's colour; none when the mode has no
// caption or the language table lacks its text.
pf::Label* CreateModeTextLabel(unsigned char mode, float fontSize, const pf::Float2& position);

// The slot's map picture file; empty for slots without one.
std::string GetMapImageName(unsigned char slot);
// The slot's 340 x 200 thumbnail rectangle in its atlas; the zero rectangle for slots without one.
pf::Rect2 GetMapRect(unsigned char slot);
struct MapRectInfo
{
    std::string atlas;
    pf::Rect2 rect;
};
// The thumbnail's atlas and rectangle; the empty name and the zero rectangle for slots without one.
MapRectInfo GetMapRectInfo(unsigned char slot);
// Fills mapSpriteNamesByMapType: the thumbnail atlas of each slot that has one.
void BindMapSpriteNames();
extern std::map<unsigned char, std::string> mapSpriteNamesByMapType;

// The slot's way-point script file, read before its built-in text; no slot names one unless set.
const char* GetMapWayPointScriptFileName(unsigned char slot);
// Names (or, with null or "", clears) the slot's way-point script file.
void SetMapWayPointScriptFileName(unsigned char slot, const char* name);
// The built-in way-point script of slots 11 and 13 (for 13 its first piece), else null.
const char* GetMapWayPointScriptString(unsigned char slot);
// The second piece of slot 13's script, which the way-point store joins to the first.
const char* GetMapWayPointScriptStringSecondPiece(unsigned char slot);

// An animated flat sprite lying across the direction, four frames cut from the file, added to the map
// layer and to the current slot's placed sprites.
pf::SceneNode* CreateAniSprite3D(const std::string& file, const pf::Rect2 frames[4], float scale,
                                 const pf::Float3& position, const pf::Float3& direction,
                                 const pf::Float3& up, const pf::Float2& anchor);
// A flat guide arrow pointing along the direction, at the height above the position.
pf::SceneNode* CreateArrowSprite(const pf::Float3& position, const pf::Float3& direction, float height);

// Placement of one table row.
// Yaw in degrees (0 or less: unrotated); the table point (x, y, z up) becomes (x, -z, y) x the map
// scale, plus the offset.
void TransformMapObject(pf::SceneNode* model, float yaw, const pf::Float3& position,
                        const pf::Float3& offset);
// The camera mask on the model and its children; light mask 1.
void SetGraphicsMaskMapObject(pf::ModelNode* model, unsigned short cameraMask);
// The object's flags and its membership of the slot's collision and base lists.
void SetPropertyMapObject(MapObject* object, unsigned char slot, bool skipOpacity, bool skipCollision,
                          bool isBase, bool camCollision, bool isJumping);
// Makes the object a jump pad; a zero target keeps the direction it had.
void SetJumpingObjectProperties(MapObject* object, const pf::Float3& padPoint, const pf::Float3& target,
                                float jumpTime, float jumpSpeed);
bool IsJumpingObject(const std::string& name);
// Loads a map model and, with the optimisation switch on, reserves it in its slot's merged mesh of its
// group. Null when the model cannot be loaded.
Sprite3DMergeExtend* createMergedSprite3D(unsigned char slot, const std::string& fileName, int group,
                                          const pf::Float3* position);
// The cube texture of a sky: "skybox_<face>_<name>_a0.pvr.ccz" for right, left, top, bottom, front, back.
pf::CubeTexture* CreateSkyTextureCube(const std::string& name);

namespace Camera
{
float GetFar(unsigned char slot);
// Replace the slot's zoom and normal cameras in the map layer.
void ResetZoomCamera(unsigned char slot);
void ResetNormalCamera(unsigned char slot);
// Only the water map (slot 26) has water.
bool IsInWater(const pf::Float3& point);
} // namespace Camera

// The town slot's objects are freed, its lists emptied and its sky released; its light stays.
void RemoveTownMapDatas();
// The same for every slot, lights included, and the battle-royale areas and respawn points; while a
// town scene lives its slot and light stay for the town's own release.
void RemoveAllMapDatas();

} // namespace UtilMap
