// Writing the editor's record classes as JSON objects in the record's key order.
#include "editor/BlockLevel.h"

nlohmann::ordered_json BlockNode::SaveToJSON() const {
    nlohmann::ordered_json j;
    j["x"] = x;
    j["y"] = y;
    j["w"] = w;
    j["h"] = h;
    return j;
}

nlohmann::ordered_json ExitArea::SaveToJSON() const {
    nlohmann::ordered_json j;
    j["x"] = x;
    j["y"] = y;
    return j;
}

nlohmann::ordered_json BlockLevel::SaveToJSON() const {
    nlohmann::ordered_json j;
    j["b"] = b;
    j["e"] = e;
    j["w"] = w;
    j["h"] = h;
    return j;
}
