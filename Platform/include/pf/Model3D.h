// 3D models without a GPU: the model book (fake descriptions of ".c3b" files), the model-data
// cache, model nodes with meshes, materials and bone sockets, programs with recorded uniforms,
// and clips with the action that plays them.
#pragma once

#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Scene.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pf
{

// ---------------------------------------------------------------------------------------------
// Book records: what a model file would hold.

// Only Diffuse's value is fixed by the game (2); the rest are ours.
enum class TextureUsage : int
{
    Unknown = 0,
    None = 1,
    Diffuse = 2,
    Emissive = 3,
    Normal = 4,
    Specular = 5,
    Transparency = 6,
};

struct TextureRecord
{
    std::string file;
    TextureUsage usage = TextureUsage::Diffuse;
};

struct MaterialRecord
{
    std::string name;
    std::vector<TextureRecord> textures;

    // The first texture of that usage, or null.
    const TextureRecord* FirstTexture(TextureUsage usage) const;
};

struct MeshRecord
{
    static constexpr std::uint32_t kAllLights = 0xFFFFFFFFu;
    static constexpr int kFloatsPerVertex = 8; // position, normal, texture coordinate

    std::string name;
    Box3 box;
    bool skinned = false;
    std::string texture;
    std::uint32_t lightMask = kAllLights;
    std::vector<float> vertices;                       // kFloatsPerVertex per vertex
    std::vector<std::vector<std::uint16_t>> subMeshes; // index lists
};

struct BoneRecord
{
    std::string name;
    std::string parent; // empty for a root bone
    Matrix4 bind;       // local bind transform, relative to the parent bone
};

// One key of a transform curve: where the node named like the curve stands at that clip time.
struct CurveKey
{
    float time = 0.0f;
    Float3 position;
    Float3 rotation; // Euler degrees
};

struct ClipRecord
{
    static constexpr float kDefaultFrameRate = 30.0f;

    std::string name; // "" is the file's default clip
    float duration = 0.0f;
    float frameRate = kDefaultFrameRate;
    std::vector<float> keyTimes;
    // Transform curves by node name, keys in time order. There are no skeletons: a curve only
    // moves a plain node of that name (the played node itself or one of its children).
    std::map<std::string, std::vector<CurveKey>> curves;
};

// A model node inside the file: loading makes it a child model (in book order) with these meshes.
struct ChildModelRecord
{
    std::string name;
    Box3 box; // empty: the meshes' boxes merged
    std::vector<MeshRecord> meshes;
};

struct ModelEntry
{
    std::string nodeId; // default: the file name without folder and extension
    Box3 box;
    std::vector<MeshRecord> meshes;
    std::vector<ChildModelRecord> children;
    std::vector<MaterialRecord> materials;
    std::vector<BoneRecord> bones;
    std::vector<ClipRecord> clips; // in book order

    const MeshRecord* FindMesh(const std::string& name) const;
    const BoneRecord* FindBone(const std::string& name) const;
    // "" gives the clip named "" or else the first clip.
    const ClipRecord* FindClip(const std::string& name) const;
    // The bone's bind transform in model space (its parents' applied); identity for unknown bones.
    Matrix4 BoneModelTransform(const std::string& name) const;
};

// Model files by name. The policy and the files marked missing are the shared AssetRules:
// Lenient (the default): an unknown model loads as a unit cube and an unknown clip lasts 1 s.
// Strict: anything unregistered fails. Marked-missing files fail under both.
class ModelBook
{
public:
    using Policy = AssetPolicy;

    static constexpr const char* kLogTag = "ModelBook";
    // Read through Files at the first lookup once search roots exist, when present.
    static constexpr const char* kDefaultBookFile = "models/models.json";
    static constexpr float kUnknownClipSeconds = 1.0f;

    static ModelBook& Get();

    // Shortcuts to AssetRules, which every asset book shares.
    void SetPolicy(Policy policy) { AssetRules::Get().SetPolicy(policy); }
    Policy GetPolicy() const { return AssetRules::Get().Policy(); }
    void MarkMissing(const std::string& file) { AssetRules::Get().MarkMissing(file); }
    bool IsMissing(const std::string& file) const { return AssetRules::Get().IsMarkedMissing(file); }

    // Adds or replaces one entry. An empty node id becomes the file's base name.
    void Register(const std::string& file, ModelEntry entry);
    // Reads a book in JSON ({"models": {file: entry, ...}}). A document that does not parse adds
    // nothing; an entry with a fault is skipped. Both log a line naming the source. True when the
    // whole document was read without a fault.
    bool LoadJson(const std::string& text, const std::string& source);
    // The same for a file found through Files; false (and a log line) when it cannot be read.
    bool LoadFile(const std::string& name);

    // The entry a model is built from: the registered one, the unit cube (Lenient, unregistered),
    // or null (missing, or Strict and unregistered).
    std::optional<ModelEntry> Resolve(const std::string& file);
    // The registered entry only.
    const ModelEntry* Find(const std::string& file);
    // The clip to play, following the same policy; null when it cannot be loaded.
    std::optional<ClipRecord> ResolveClip(const std::string& file, const std::string& clipName);

    // One mesh "mesh0", box -0.5..0.5 with the 24-vertex box geometry, no bones, no materials.
    static ModelEntry UnitCube(const std::string& file);
    // "dir/helmet3.c3b" -> "helmet3".
    static std::string BaseName(const std::string& file);

private:
    void EnsureDefaultBook();

    std::map<std::string, ModelEntry> m_entries;
    bool m_defaultTried = false;
};

// ---------------------------------------------------------------------------------------------
// The model-data cache: per loaded file, its materials, meshes and node ids.

class ModelData
{
public:
    ModelData(std::string file, const ModelEntry& entry);

    const std::string& File() const { return m_file; }
    const std::vector<MaterialRecord>& Materials() const { return m_materials; }
    const std::vector<MeshRecord>& Meshes() const { return m_meshes; }
    const std::vector<std::string>& NodeIds() const { return m_nodeIds; }

    const MaterialRecord* FindMaterial(const std::string& name) const;
    const MaterialRecord* MaterialAt(std::size_t index) const;
    const MeshRecord* FindMesh(const std::string& name) const;

private:
    std::string m_file;
    std::vector<MaterialRecord> m_materials;
    std::vector<MeshRecord> m_meshes;
    std::vector<std::string> m_nodeIds;
};

class ModelDataCache
{
public:
    static ModelDataCache& Get();

    // Null until a model of that file has been loaded.
    const ModelData* Find(const std::string& file) const;
    // Keeps the first data added for a file.
    const ModelData* Add(const std::string& file, const ModelEntry& entry);
    void Remove(const std::string& file) { m_data.erase(file); }
    void Clear() { m_data.clear(); }
    std::size_t Size() const { return m_data.size(); }

private:
    std::map<std::string, ModelData> m_data;
};

// ---------------------------------------------------------------------------------------------
// Programs, bindings with uniforms, materials.

class ShaderProgram : public RefCounted
{
public:
    // The built-in programs plus those added; null for an unknown name.
    static ShaderProgram* Find(const std::string& name);
    // Adds a program under a new name (or returns the existing one).
    static ShaderProgram* Add(const std::string& name);
    // Drops a program from the cache (a device without it); bindings made from it keep it alive.
    static void Remove(const std::string& name);

    // A program of its own from a vertex and a fragment file, not in the cache (recorded: the two
    // texts, the attribute locations bound, the link and the uniform updates); null when either
    // file cannot be read.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    explicit ShaderProgram(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const { return m_name; }

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    // Binds before the link; a later bind of the same name replaces the location.
    void bindAttribLocation(const std::string& attribute, int location)
    {
        m_attributes[attribute] = location;
    }
    // -1 for an attribute never bound.
    int getAttribLocation(const std::string& attribute) const;
    // Programs of files link once both texts are there; the cache's are linked from the start.
    bool link();
    bool isLinked() const { return m_linked; }
    void updateUniforms() { ++m_uniformUpdates; }
    int getUniformUpdateCount() const { return m_uniformUpdates; }

private:
    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, int> m_attributes;
    bool m_fromFiles = false;
    bool m_linked = true;
    int m_uniformUpdates = 0;
};

// A program bound for drawing, holding the uniform values set on it.
class ShaderBinding : public RefCounted
{
public:
    using Value = std::variant<int, float, Float2, Float3, Float4, Matrix4>;
    struct UniformSet
    {
        std::string name;
        Value value;
    };

    // Null without a program.
    static ShaderBinding* create(ShaderProgram* program);
    explicit ShaderBinding(ShaderProgram* program) : m_program(program) {}

    ShaderProgram* getProgram() const { return m_program.get(); }

    void setUniformInt(const std::string& name, int v) { Set(name, v); }
    void setUniformFloat(const std::string& name, float v) { Set(name, v); }
    void setUniformVec2(const std::string& name, const Float2& v) { Set(name, v); }
    void setUniformVec3(const std::string& name, const Float3& v) { Set(name, v); }
    void setUniformVec4(const std::string& name, const Float4& v) { Set(name, v); }
    void setUniformMat4(const std::string& name, const Matrix4& v) { Set(name, v); }

    // The latest value of a uniform, if it was ever set.
    const Value* Uniform(const std::string& name) const;
    std::optional<float> UniformFloat(const std::string& name) const;
    // The sets in order: all of them, or at least the latest kLogKeep when there were many.
    static constexpr std::size_t kLogKeep = 4096;
    const std::vector<UniformSet>& UniformLog() const { return m_log; }

private:
    void Set(const std::string& name, Value v);

    Ref<ShaderProgram> m_program;
    std::map<std::string, Value> m_values;
    std::vector<UniformSet> m_log;
};

// A drawing material: one pass bound to a program.
class Material3D : public RefCounted
{
public:
    // Null when the binding is null.
    static Material3D* create(ShaderBinding* binding);
    // Null for an unknown program.
    static Material3D* createWithProgramName(const std::string& programName);
    explicit Material3D(ShaderBinding* binding) : m_binding(binding) {}

    // The first (only) pass.
    ShaderBinding* getBinding() const { return m_binding.get(); }
    ShaderProgram* getProgram() const { return m_binding ? m_binding->getProgram() : nullptr; }

private:
    Ref<ShaderBinding> m_binding;
};

// ---------------------------------------------------------------------------------------------
// Nodes.

// What each vertex of a mesh built from arrays carries, in order.
enum class VertexAttrib : int
{
    Position = 0, // 3 floats
    Normal = 1,   // 3 floats
    TexCoord = 2, // 2 floats
};

class MeshPart : public RefCounted
{
public:
    // 16-bit indices address at most this many vertices.
    static constexpr std::size_t kMaxVertices = 65536;

    explicit MeshPart(const MeshRecord& record);

    static int AttribFloats(VertexAttrib attrib) { return attrib == VertexAttrib::TexCoord ? 2 : 3; }
    // One mesh from a vertex array (the attributes' floats per vertex, in order) and 16-bit indices.
    // Null when the attributes hold no position, the floats are not whole vertices, there are more
    // than kMaxVertices vertices or an index points past the last vertex. Its box spans the positions.
    static MeshPart* createFromArrays(const std::string& name, const std::vector<float>& vertices,
                                      const std::vector<std::uint16_t>& indices,
                                      const std::vector<VertexAttrib>& attributes);

    const std::string& getName() const { return m_name; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setTexture(const std::string& file) { m_texture = file; }
    const std::string& getTextureFile() const { return m_texture; }
    void setLightMask(std::uint32_t mask) { m_lightMask = mask; }
    std::uint32_t getLightMask() const { return m_lightMask; }
    bool isSkinned() const { return m_skinned; }
    // In the model's space.
    const Box3& getBox() const { return m_box; }
    void setMaterial(Material3D* material) { m_material = material; }
    Material3D* getMaterial() const { return m_material.get(); }
    void setBlendFunc(const BlendMode& blend) { m_blend = blend; }
    const BlendMode& getBlendFunc() const { return m_blend; }
    void setForceDepthWrite(bool on) { m_forceDepthWrite = on; }
    bool isForceDepthWrite() const { return m_forceDepthWrite; }

    // Geometry of a mesh built from arrays (empty for meshes of model files).
    const std::vector<float>& getVertices() const { return m_vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return m_indices; }
    const std::vector<VertexAttrib>& getAttributes() const { return m_attributes; }
    int getFloatsPerVertex() const { return m_floatsPerVertex; }
    std::size_t getVertexCount() const;
    // Overwrites count indices from start in place; false (nothing written) when the range passes
    // the end of the index list or a value points past the last vertex.
    bool updateIndices(std::size_t start, const std::uint16_t* values, std::size_t count);
    // How often the index list was rewritten (what a draw would upload again).
    std::uint32_t getIndexUpdateCount() const { return m_indexUpdates; }

private:
    MeshPart() = default;

    std::string m_name;
    bool m_visible = true;
    std::string m_texture;
    std::uint32_t m_lightMask = MeshRecord::kAllLights;
    bool m_skinned = false;
    Box3 m_box;
    Ref<Material3D> m_material;
    BlendMode m_blend = BlendMode::ALPHA_NON_PREMULTIPLIED;
    bool m_forceDepthWrite = false;
    std::vector<float> m_vertices;
    std::vector<std::uint16_t> m_indices;
    std::vector<VertexAttrib> m_attributes;
    int m_floatsPerVertex = 0;
    std::uint32_t m_indexUpdates = 0;
};

// The attach node of one bone: a child of the model placed at the bone's bind pose.
class BoneSocket : public SceneNode
{
public:
    BoneSocket(std::string boneName, const Matrix4& modelSpace);
    const std::string& getBoneName() const { return m_boneName; }

private:
    std::string m_boneName;
};

class ModelNode : public SceneNode
{
public:
    // Null when the file cannot be loaded (see ModelBook's policy).
    static ModelNode* create(const std::string& file);
    // A model with no meshes (a holder for other 3D nodes).
    static ModelNode* create();

    ModelNode();
    // Loads the file into this node; false when it cannot be loaded. For game classes that
    // construct themselves first.
    bool initWithFile(const std::string& file);

    const std::string& getFile() const { return m_file; }
    // The model-data cache entry of the file, or null for an empty model.
    const ModelData* getModelData() const;

    std::size_t getMeshCount() const { return m_meshes.size(); }
    MeshPart* getMeshByIndex(std::size_t index) const;
    MeshPart* getMeshByName(const std::string& name) const;
    const std::vector<Ref<MeshPart>>& getMeshes() const { return m_meshes; }

    // Applied to every mesh.
    void setTexture(const std::string& file);
    void setMaterial(Material3D* material);
    void setMaterial(Material3D* material, std::size_t meshIndex);
    // The material of that mesh, or null.
    Material3D* getMaterial(std::size_t meshIndex = 0) const;
    void setBlendFunc(const BlendMode& blend);
    const BlendMode& getBlendFunc() const { return m_blend; }
    void setForceDepthWrite(bool on);
    bool isForceDepthWrite() const { return m_forceDepthWrite; }
    void setLightMask(std::uint32_t mask);
    std::uint32_t getLightMask() const { return m_lightMask; }

    bool hasBone(const std::string& boneName) const;
    // The bone's attach node, made on first request and kept; null for an unknown bone.
    BoneSocket* getAttachNode(const std::string& boneName);

    // Adds a mesh (one built from arrays); the model's box grows by the mesh's box. False for none.
    bool addMesh(MeshPart* mesh);

    // The model's box in its own space.
    const Box3& getLocalBox() const { return m_box; }
    // The axis-aligned box around the local box under the current node-to-world transform. It is
    // worked out again only once the node (or an ancestor) has moved; visibility leaves it alone.
    const Box3& getWorldBox() const;
    // Narrows the kept world box to its overlap with box (map code trimming a model's reach); kept
    // until the node moves.
    void narrowWorldBox(const Box3& box);

    // Draw flags. Transparent: the meshes draw in the transparent pass. Depth sort: each mesh draws
    // sorted by the nearest depth of its box (depth writing stays on).
    void setTransparentDraw(bool on) { m_transparentDraw = on; }
    bool isTransparentDraw() const { return m_transparentDraw; }
    void setDepthSortNearest(bool on) { m_depthSortNearest = on; }
    bool isDepthSortNearest() const { return m_depthSortNearest; }

    // Recorded with each shown mesh; skipped when the visiting camera does not see the node's camera
    // mask, or (a model without children) when its box is outside the camera's view.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    std::string m_file;
    Box3 m_box;
    std::vector<Ref<MeshPart>> m_meshes;
    ModelEntry m_rig;                           // the bones only
    std::vector<Ref<ModelNode>> m_fileChildren; // the file's child models
    std::map<std::string, Ref<BoneSocket>> m_sockets;
    BlendMode m_blend = BlendMode::ALPHA_NON_PREMULTIPLIED;
    bool m_forceDepthWrite = false;
    std::uint32_t m_lightMask = MeshRecord::kAllLights;
    bool m_transparentDraw = false;
    bool m_depthSortNearest = false;
    mutable Box3 m_worldBox;
    mutable Matrix4 m_worldBoxFor;
    mutable bool m_worldBoxValid = false;
};

// ---------------------------------------------------------------------------------------------
// Clips.

class Clip3D : public RefCounted
{
public:
    // The clip of that name in the file ("" = default clip); null when it cannot be loaded.
    // Clips are cached: the same file and name give the same object.
    static Clip3D* create(const std::string& file, const std::string& clipName = "");

    Clip3D(std::string file, const ClipRecord& record);

    const std::string& getFile() const { return m_file; }
    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    float getFrameRate() const { return m_frameRate; }
    const std::vector<float>& getKeyTimes() const { return m_keyTimes; }
    const std::map<std::string, std::vector<CurveKey>>& getCurves() const { return m_curves; }
    // The curve's pose at a clip time (held before the first and after the last key); false when the
    // clip has no curve of that name.
    bool SampleCurve(const std::string& name, float time, Float3& position, Float3& rotation) const;

private:
    std::string m_file;
    std::string m_name;
    float m_duration;
    float m_frameRate;
    std::vector<float> m_keyTimes;
    std::map<std::string, std::vector<CurveKey>> m_curves;
};

// Plays a clip on a model: the whole clip, a time range or a frame range. There is no skeleton,
// so what runs is the timing; the current clip time can be read back. A clip's transform curves
// pose the played node, or its child, that carries the curve's name.
class ClipPlayer : public TimedAction
{
public:
    // The custom event a clip raises on the router when it reaches a key frame that carries user info.
    static constexpr const char* kKeyFrameEvent = "clip.keyframe";

    // Null without a clip.
    static ClipPlayer* create(Clip3D* clip);
    static ClipPlayer* create(Clip3D* clip, float fromTime, float duration);
    // Frames at frameRate; (0, 0) is the whole clip.
    static ClipPlayer* createWithFrames(Clip3D* clip, int startFrame, int endFrame,
                                        float frameRate = ClipRecord::kDefaultFrameRate);

    ClipPlayer();
    // The ranges are clamped to the clip; false without a clip.
    bool init(Clip3D* clip);
    bool init(Clip3D* clip, float fromTime, float duration);
    bool initWithFrames(Clip3D* clip, int startFrame, int endFrame, float frameRate);

    Clip3D* getClip() const { return m_clip.get(); }
    float getFromTime() const { return m_from; }
    float getRangeDuration() const { return m_range; }
    bool isReversed() const { return m_reversed; }
    // Clip time reached by the latest update.
    float getCurrentClipTime() const { return m_current; }

    // Playback speed (1 = the clip's own pace): the range then lasts range / speed. A speed that is
    // not above 0 is ignored.
    void setSpeed(float speed);
    float getSpeed() const { return m_speed; }
    // Plays the range over that many seconds instead (a pose reached at once, say).
    using TimedAction::setDuration;

    // 0 means "not evaluated"; other values are kept and handed back.
    void setQuality(int quality) { m_quality = quality; }
    int getQuality() const { return m_quality; }

    // When playback reaches that frame (frame / the clip's frame rate, in clip time), once per round,
    // the user info goes out as a custom event. Setting a frame again replaces its info.
    void setKeyFrameUserInfo(int keyFrame, const VariantMap& userInfo);
    // The info of a key frame, or none.
    const VariantMap* getKeyFrameUserInfo(int keyFrame) const;

    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    ClipPlayer* clone() const override;
    ClipPlayer* reverse() const override;

    // The engine-wide time in which one clip blends into the next on a model (stored for the
    // renderer; 0.1 s until set). A negative time is taken as 0.
    static constexpr float kDefaultTransitionTime = 0.1f;
    static void setTransitionTime(float seconds);
    static float getTransitionTime();

protected:
    // Copies clip, range, direction, quality and duration into other; with playingState also the
    // elapsed time (game subclasses whose copies continue where this one is).
    void copyStateTo(ClipPlayer& other, bool playingState) const;

private:
    Ref<Clip3D> m_clip;
    float m_from = 0.0f;
    float m_range = 0.0f;
    bool m_reversed = false;
    float m_current = 0.0f;
    float m_speed = 1.0f;
    int m_quality = 1;
    std::map<int, VariantMap> m_keyFrames;
    // Clip time of the previous update in this round; none before the round's first update.
    float m_previous = 0.0f;
    bool m_roundStarted = false;
};

} // namespace pf
