#include "saving/PreferenceSet.h"

#include <string>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"
#include "saving/FilePreferenceStore.h"
#include "saving/PreferenceLog.h"

namespace Velvane::Saving {

namespace {

std::shared_ptr<Pelmora2D::Diagnostics::ILogger> Logger() {
    return Pelmora2D::Diagnostics::Log::For(PreferenceLog::Category);
}

}  // namespace

PreferenceSet::PreferenceSet(std::shared_ptr<IFileSystem> fileSystem,
                             std::function<std::filesystem::path()> chooseSaveFolder, MonotonicClock clock)
    : fileSystem_(std::move(fileSystem)),
      chooseSaveFolder_(std::move(chooseSaveFolder)),
      clock_(std::move(clock)),
      preferences_(std::string(PreferencesFileName)),
      progress_(std::string(ProgressFileName)) {
    if (!fileSystem_) {
        throw Pelmora2D::ArgumentNullException("fileSystem");
    }
    if (!chooseSaveFolder_) {
        throw Pelmora2D::ArgumentNullException("chooseSaveFolder");
    }
    if (!clock_) {
        throw Pelmora2D::ArgumentNullException("clock");
    }
}

const std::filesystem::path& PreferenceSet::SaveDirectory() {
    if (!saveDirectory_) {
        saveDirectory_ = chooseSaveFolder_();
    }
    return *saveDirectory_;
}

IPreferenceStore& PreferenceSet::Store() {
    if (!store_) {
        store_ = std::make_unique<FilePreferenceStore>(fileSystem_, SaveDirectory());
    }
    return *store_;
}

bool PreferenceSet::IsKeptFromWriting(const PreferenceFile& file) const noexcept {
    return (&file == &preferences_ && preferencesKept_) || (&file == &progress_ && progressKept_);
}

void PreferenceSet::Load() {
    LoadFile(preferences_, preferencesKept_);
    LoadFile(progress_, progressKept_);
    PreferenceLog::Loaded(*Logger(), Store().Name());
}

void PreferenceSet::LoadFile(PreferenceFile& file, bool& keptFromWriting) {
    file.Clear();
    keptFromWriting = false;
    std::exception_ptr failure;
    try {
        std::optional<std::string> text = Store().Read(file.FileName());
        if (!text) {
            return;
        }
        file.LoadJson(*text);
        return;
    } catch (const Pelmora2D::IOException&) {
        failure = std::current_exception();
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        failure = std::current_exception();
    } catch (const Pelmora2D::InvalidDataException&) {
        failure = std::current_exception();
    }
    file.Clear();
    PreferenceLog::LoadFailed(*Logger(), failure, file.FileName());
    SetAside(file, keptFromWriting);
}

void PreferenceSet::SetAside(PreferenceFile& file, bool& keptFromWriting) {
    try {
        std::string backup = Store().MoveAside(file.FileName());
        PreferenceLog::MovedAside(*Logger(), file.FileName(), backup);
    } catch (const Pelmora2D::IOException&) {
        keptFromWriting = true;
        PreferenceLog::KeptInPlace(*Logger(), std::current_exception(), file.FileName());
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        keptFromWriting = true;
        PreferenceLog::KeptInPlace(*Logger(), std::current_exception(), file.FileName());
    }
}

void PreferenceSet::Update(bool force) {
    if (!saveRequested_) {
        return;
    }
    if (!force && retryCount_ > 0 && clock_() < nextRetryTime_) {
        return;
    }
    try {
        for (PreferenceFile* file : {&preferences_, &progress_}) {
            if (!file->Dirty() || IsKeptFromWriting(*file)) {
                continue;
            }
            std::string text = file->ToJson();
            Store().Write(file->FileName(), text);
            file->SetDirty(false);
            PreferenceLog::Saved(*Logger(), file->FileName());
        }
    } catch (const Pelmora2D::IOException&) {
        RetryLater(std::current_exception());
        return;
    } catch (const Pelmora2D::UnauthorizedAccessException&) {
        RetryLater(std::current_exception());
        return;
    }
    saveRequested_ = false;
    retryCount_ = 0;
}

void PreferenceSet::RetryLater(const std::exception_ptr& failure) {
    ++retryCount_;
    if (retryCount_ >= MaxAttempts) {
        PreferenceLog::SaveAbandoned(*Logger(), failure, retryCount_);
        saveRequested_ = false;
        retryCount_ = 0;
        return;
    }
    PreferenceLog::SaveFailed(*Logger(), failure, retryCount_);
    nextRetryTime_ = clock_() + (FirstRetryDelayMs << (retryCount_ - 1));
}

}  // namespace Velvane::Saving
