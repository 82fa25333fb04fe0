#include "engine/core/Describe.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/services/Resources.h"

namespace engine {

void to_json(nlohmann::json& j, const Vec2& v) {
    j = {v.x, v.y};
}
void to_json(nlohmann::json& j, const Vec3& v) {
    j = {v.x, v.y, v.z};
}
void to_json(nlohmann::json& j, const Quat& q) {
    j = {q.x, q.y, q.z, q.w};
}
void to_json(nlohmann::json& j, const Color& c) {
    j = {c.r, c.g, c.b, c.a};
}
void to_json(nlohmann::json& j, const std::shared_ptr<const Texture>& picture) {
    j = picture ? nlohmann::json(picture->path) : nlohmann::json();
}

nlohmann::json DescribeObject(const Object* object) {
    if (!object) return nullptr;
    if (auto* node = dynamic_cast<const Node*>(object)) return node->name();
    // An AudioSource on a node named Door reads as "Door.AudioSource".
    if (auto* component = dynamic_cast<const Component*>(object))
        return component->node().name() + "." + std::string(component->TypeName());
    return nullptr;
}

int detail::ParseInt(std::string_view text) {
    int value = 0;
    // Reading stops at the first character that does not fit: "12px" gives 12, while "abc" or a
    // number too large for an int leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace engine
