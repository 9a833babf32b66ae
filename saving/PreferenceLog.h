#pragma once

#include <string_view>

#include "engine/diagnostics/LogMessage.h"

// The messages of the preference files, all on the category "Velvane.Preferences". {File} is a bare
// file name; {Attempt} and {Attempts} count the failed save attempts so far.
namespace Velvane::Saving::PreferenceLog {

using Pelmora2D::Diagnostics::LogLevel;
using Pelmora2D::Diagnostics::LogMessage;

inline constexpr std::string_view Category = "Velvane.Preferences";

inline constexpr LogMessage<std::string_view> LoadFailed{
    LogLevel::Warning, "LoadFailed", "Could not load {File}; starting with empty preferences"};
inline constexpr LogMessage<int> SaveFailed{LogLevel::Warning, "SaveFailed",
                                            "Save failed on attempt {Attempt}; will retry"};
inline constexpr LogMessage<int> SaveAbandoned{
    LogLevel::Error, "SaveAbandoned", "Save abandoned after {Attempts} attempts; changes remain dirty"};
inline constexpr LogMessage<std::string_view> Saved{LogLevel::Debug, "Saved", "Saved {File}"};
inline constexpr LogMessage<std::string_view> Loaded{LogLevel::Information, "Loaded",
                                                     "Preferences loaded from {Store}"};

// A file that could not be loaded is kept, under another name, instead of being written over.
inline constexpr LogMessage<std::string_view, std::string_view> MovedAside{
    LogLevel::Warning, "MovedAside", "Kept the unreadable {File} as {Backup}"};
inline constexpr LogMessage<std::string_view> KeptInPlace{
    LogLevel::Warning, "KeptInPlace",
    "Could not move the unreadable {File} aside; it will not be written over during this run"};

}  // namespace Velvane::Saving::PreferenceLog
