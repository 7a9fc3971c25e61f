// ISaveable.h: what a component with state to keep offers the save manager.
#pragma once

#include <string>

#include "shell/Json.h"

namespace Orlune {

// Implemented by scene components (the manager holds them through Ref, so the implementer must
// also be a Platform::Object). Register during creation, before asking for the stored document.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The identity the document is stored under; unique among registered saveables.
    virtual std::string SaveId() = 0;
    // The whole document, written in full at every save.
    virtual SaveMap Save() = 0;
};

}  // namespace Orlune
