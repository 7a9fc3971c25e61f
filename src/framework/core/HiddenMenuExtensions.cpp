// HiddenMenuExtensions.cpp: the extension table.
#include "framework/core/HiddenMenuExtensions.h"

#include <algorithm>

namespace Kelda {
namespace {

// Keeps one process-wide list of menu extensions in order of registration and hands out sorted
// copies of it, so a menu holding a copy is unaffected when an owner later registers or
// unregisters.
std::vector<Extension>& Table() {
    static std::vector<Extension> table;
    return table;
}

}  // namespace

const char* ToString(HiddenMenuExtension type) {
    switch (type) {
        case HiddenMenuExtension::BuildInfo:
            return "BuildInfo";
        case HiddenMenuExtension::Utility:
            return "Utility";
        case HiddenMenuExtension::GUILine:
            return "GUILine";
        case HiddenMenuExtension::GUIBlock:
            return "GUIBlock";
        case HiddenMenuExtension::OnClosed:
            return "OnClosed";
    }
    return "Unknown";
}

void HiddenMenuExtensions::Register(Extension extension) {
    Table().push_back(std::move(extension));
}

std::vector<Extension> HiddenMenuExtensions::Sorted() {
    std::vector<Extension> out = Table();
    // The comparison must stay strict, as the sort requires. Priorities 0, 5, 0 come out as 5,
    // then the two zeros in the order they were registered.
    std::stable_sort(out.begin(), out.end(), [](const Extension& a, const Extension& b) {
        return a.priority > b.priority;
    });
    return out;
}

void HiddenMenuExtensions::Unregister(const std::string& target) {
    std::erase_if(Table(), [&](const Extension& e) { return e.target == target; });
}

void HiddenMenuExtensions::ResetForTests() {
    Table().clear();
}

}  // namespace Kelda
