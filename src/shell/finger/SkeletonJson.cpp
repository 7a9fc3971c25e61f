// SkeletonJson.cpp: the skeleton file's members, checked as they are read.
#include "shell/finger/SkeletonJson.h"

#include <optional>

#include "platform/services/Resources.h"
#include "shell/Json.h"

namespace Orlune {

using Platform::Color;
using Platform::Ease;
using Platform::SkeletonBone;
using Platform::SkeletonClip;
using Platform::SkeletonData;
using Platform::SkeletonShape;
using Platform::Vector2;

namespace {

// Tries each ease from Linear to InOutBounce and compares its name exactly, case included. An ease
// placed outside that span of the enum would not be found.
std::optional<Ease> EaseNamed(const std::string& name) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
        if (name == Platform::Easing::Name(static_cast<Ease>(e))) return static_cast<Ease>(e);
    return std::nullopt;
}

// Anything that is not a number gives the fallback, which lets optional members be read without
// testing for them first.
float Number(const JsonValue& v, float fallback) {
    return v.IsNumber() ? static_cast<float>(v.AsDouble()) : fallback;
}

Color ColorOf(const JsonValue& v, Color fallback) {
    // A colour needs at least red, green and blue; a shorter list is replaced whole by the
    // fallback. Alpha may be left out and is then 1, so [1, 0.5, 0] is opaque.
    if (!v.IsArray() || v.Count() < 3) return fallback;
    return {Number(v[0], 0), Number(v[1], 0), Number(v[2], 0), Number(v[3], 1)};
}

// [time, v1 (, v2), ease?]: `values` numbers after the time.
bool ReadKey(const JsonValue& k, int values, float& time, float out[2], Ease& ease,
             std::string& error) {
    // The smallest key is the time plus its values: two entries for a rotation, three for a
    // translation or scale.
    if (!k.IsArray() || k.Count() < static_cast<size_t>(1 + values)) {
        error = "a key is not [time, values..., ease]";
        return false;
    }
    // The bound is inclusive because entry 0 is the time and the values follow it.
    for (int i = 0; i <= values; ++i)
        if (!k[i].IsNumber()) {
            error = "a key holds a value that is not a number";
            return false;
        }
    time = Number(k[0], 0);
    for (int i = 0; i < values; ++i) out[i] = Number(k[1 + i], 0);
    ease = Ease::Linear;
    // The ease is the entry right after the values, so index 2 for a rotation and 3 for a pair.
    // Without it the key stays linear.
    if (k.Count() > static_cast<size_t>(1 + values)) {
        const std::optional<Ease> e = EaseNamed(k[1 + values].AsString());
        if (!e) {
            error = "unknown ease '" + k[1 + values].AsString() + "'";
            return false;
        }
        ease = *e;
    }
    return true;
}

// Reads one timeline into out. The value count must fit T: 1 for float, 2 for Vector2, since the
// second number is used only for a pair.
template <class T>
bool ReadKeys(const JsonValue& list, int values, std::vector<Platform::SkeletonKey<T>>& out,
              float& lastTime, std::string& error) {
    for (const JsonValue& k : list.Elements()) {
        float time = 0, v[2] = {0, 0};
        Ease ease = Ease::Linear;
        if (!ReadKey(k, values, time, v, ease, error)) return false;
        // Only a step back in time is refused. Times 0, 0.5, 0.5 pass, while 0, 0.5, 0.4 fail.
        if (!out.empty() && time < out.back().time) {
            error = "keys are not in time order";
            return false;
        }
        Platform::SkeletonKey<T> key;
        key.time = time;
        key.ease = ease;
        if constexpr (std::is_same_v<T, float>) {
            key.value = v[0];
        } else {
            key.value = Vector2{v[0], v[1]};
        }
        out.push_back(key);
        // The caller passes the same lastTime for every timeline of a clip, so it ends as the
        // latest key time of them all.
        if (time > lastTime) lastTime = time;
    }
    return true;
}

bool ReadBones(const JsonValue& list, SkeletonData& data, std::string& error) {
    for (const JsonValue& b : list.Elements()) {
        SkeletonBone bone;
        bone.name = b["name"].AsString();
        if (bone.name.empty()) {
            error = "a bone has no name";
            return false;
        }
        if (b.HasKey("parent")) {
            // The look-up sees only the bones added so far, so a parent must stand earlier in the
            // file. That also rules out a bone being its own parent and any cycle.
            bone.parent = data.FindBone(b["parent"].AsString());
            if (bone.parent < 0) {
                error = "bone '" + bone.name + "' names a parent that is not before it";
                return false;
            }
        }
        bone.position = {Number(b["x"], 0), Number(b["y"], 0)};
        bone.rotation = Number(b["rotation"], 0);
        // Scale falls back to 1, not 0, so a bone that gives none keeps its size.
        bone.scale = {Number(b["scaleX"], 1), Number(b["scaleY"], 1)};
        for (const JsonValue& s : b["shapes"].Elements()) {
            SkeletonShape shape;
            const std::string type = s["type"].AsString();
            // Only the ellipse sets the kind; a capsule keeps the one a new SkeletonShape starts
            // with, and any other type fails the read.
            if (type == "ellipse") {
                shape.kind = SkeletonShape::Kind::Ellipse;
            } else if (type != "capsule") {
                error = "bone '" + bone.name + "' has a shape of unknown type '" + type + "'";
                return false;
            }
            shape.center = {Number(s["x"], 0), Number(s["y"], 0)};
            shape.size = {Number(s["width"], 10), Number(s["height"], 10)};
            shape.rotation = Number(s["rotation"], 0);
            shape.fill = ColorOf(s["fill"], Color::white());
            shape.outline = ColorOf(s["outline"], Color::clear());
            shape.outlineWidth = Number(s["outlineWidth"], 0);
            bone.shapes.push_back(shape);
        }
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool ReadClips(const JsonValue& clips, SkeletonData& data, std::string& error) {
    for (const auto& [name, c] : clips.Members()) {
        SkeletonClip clip;
        clip.name = name;
        float last = 0;
        for (const auto& [boneName, lines] : c["bones"].Members()) {
            Platform::SkeletonBoneTimeline line;
            // Timelines store the bone's index rather than its name, so the bones must be complete
            // before clips are read.
            line.bone = data.FindBone(boneName);
            if (line.bone < 0) {
                error = "clip '" + name + "' keys the missing bone '" + boneName + "'";
                return false;
            }
            // The reads stop at the first failure, so error holds that one message, and the line
            // below puts the clip and bone in front of it.
            if (!ReadKeys(lines["rotate"], 1, line.rotate, last, error) ||
                !ReadKeys(lines["translate"], 2, line.translate, last, error) ||
                !ReadKeys(lines["scale"], 2, line.scale, last, error)) {
                error = "clip '" + name + "', bone '" + boneName + "': " + error;
                return false;
            }
            clip.timelines.push_back(std::move(line));
        }
        // Without a duration, or with one that is not a number, the clip ends at its latest key:
        // keys at 0.2 and 0.8 give 0.8. A given duration of 1 keeps the clip running past that
        // key.
        clip.duration = c.HasKey("duration") ? Number(c["duration"], last) : last;
        if (clip.duration < 0) {
            error = "clip '" + name + "' has a negative duration";
            return false;
        }
        data.clips.push_back(std::move(clip));
    }
    return true;
}

}  // namespace

SkeletonReadResult ReadSkeleton(std::string_view json) {
    SkeletonReadResult result;
    JsonParseResult parsed = Json::Parse(json);
    if (!parsed.ok) {
        result.error = parsed.error;
        return result;
    }
    const JsonValue& doc = parsed.value;
    // At least one bone is required; clips may be absent, which gives a skeleton with none.
    if (!doc.IsObject() || !doc["bones"].IsArray() || doc["bones"].Count() == 0) {
        result.error = "the document has no bones";
        return result;
    }
    // The skeleton is built aside and handed over only once Validate returns no error, so a caller
    // sees either complete data or null with a reason.
    auto data = std::make_shared<SkeletonData>();
    data->name = doc["name"].AsString();
    // Bones come first because clips look them up by name; a failure in the bones skips the clips.
    if (!ReadBones(doc["bones"], *data, result.error) ||
        !ReadClips(doc["clips"], *data, result.error))
        return result;
    result.error = data->Validate();
    if (result.error.empty()) result.data = std::move(data);
    return result;
}

SkeletonReadResult LoadSkeleton(std::string_view contentPath) {
    const std::optional<std::string> text = Platform::Resources::LoadText(contentPath);
    // A file that cannot be read is reported in the same form as a parse error, so callers need to
    // test only data.
    if (!text) return {nullptr, "the file " + std::string(contentPath) + " could not be read"};
    return ReadSkeleton(*text);
}

}  // namespace Orlune
