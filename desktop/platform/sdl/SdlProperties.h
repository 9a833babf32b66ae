#pragma once

#include <cstdint>
#include <string>

namespace Velvane::Desktop::Platform::Sdl {

// A set of named values, as SDL 3 passes options around (the mixer's load and play options, the
// mixer's own facts). 0 is no set. Any thread; each set is locked while it is read or changed.
using PropertiesID = std::uint32_t;

PropertiesID CreateProperties();
void DestroyProperties(PropertiesID props);

bool SetPointerProperty(PropertiesID props, const std::string& name, void* value);
// A null value removes the property.
bool SetStringProperty(PropertiesID props, const std::string& name, const char* value);
bool SetNumberProperty(PropertiesID props, const std::string& name, std::int64_t value);
bool SetFloatProperty(PropertiesID props, const std::string& name, float value);
bool SetBooleanProperty(PropertiesID props, const std::string& name, bool value);
bool HasProperty(PropertiesID props, const std::string& name);
bool ClearProperty(PropertiesID props, const std::string& name);

// The value, or the default when the property is missing or of a type that does not convert
// (numbers, floats and booleans convert into each other as SDL 3 converts them).
void* GetPointerProperty(PropertiesID props, const std::string& name, void* defaultValue);
std::string GetStringProperty(PropertiesID props, const std::string& name, const std::string& defaultValue);
std::int64_t GetNumberProperty(PropertiesID props, const std::string& name, std::int64_t defaultValue);
float GetFloatProperty(PropertiesID props, const std::string& name, float defaultValue);
bool GetBooleanProperty(PropertiesID props, const std::string& name, bool defaultValue);

}  // namespace Velvane::Desktop::Platform::Sdl
