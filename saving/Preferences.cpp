#include "saving/Preferences.h"

#include <utility>

#include "saving/LocalFileSystem.h"
#include "saving/SaveFolder.h"
#include "saving/SystemFolders.h"

namespace Velvane::Saving {

namespace {

std::unique_ptr<PreferenceSet>& Slot() {
    static std::unique_ptr<PreferenceSet> set;
    return set;
}

}  // namespace

std::unique_ptr<PreferenceSet> Preferences::CreateForOperatingSystem() {
    auto fileSystem = std::make_shared<LocalFileSystem>();
    auto choose = [fileSystem] {
        return SaveFolder::Choose(SystemFolders::FromOperatingSystem(), *fileSystem);
    };
    return std::make_unique<PreferenceSet>(fileSystem, choose, SteadyMilliseconds);
}

PreferenceSet& Preferences::Current() {
    auto& set = Slot();
    if (!set) {
        set = CreateForOperatingSystem();
    }
    return *set;
}

std::unique_ptr<PreferenceSet> Preferences::Replace(std::unique_ptr<PreferenceSet> set) {
    return std::exchange(Slot(), std::move(set));
}

const std::filesystem::path& Preferences::SaveDirectory() {
    return Current().SaveDirectory();
}

IPreferenceStore& Preferences::Store() {
    return Current().Store();
}

PreferenceFile& Preferences::PreferencesFile() {
    return Current().PreferencesFile();
}

PreferenceFile& Preferences::ProgressFile() {
    return Current().ProgressFile();
}

bool Preferences::SaveRequested() {
    return Current().SaveRequested();
}

void Preferences::SetSaveRequested(bool requested) {
    Current().SetSaveRequested(requested);
}

void Preferences::Load() {
    Current().Load();
}

void Preferences::Update(bool force) {
    Current().Update(force);
}

}  // namespace Velvane::Saving
