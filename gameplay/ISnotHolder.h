#pragma once

namespace Velvane::Gameplay {

// A prop that carries a tentacle's root; rope building only tests for it.
class ISnotHolder {
public:
    virtual ~ISnotHolder() = default;
};

}  // namespace Velvane::Gameplay
