#pragma once

#include <string>

namespace Pelmora2D::Content {

// The file extensions of content: texture images, sound effects and songs (with the dot).
class ContentFormats {
public:
    ContentFormats(std::string image, std::string sound, std::string song)
        : image_(std::move(image)), sound_(std::move(sound)), song_(std::move(song)) {}

    const std::string& Image() const noexcept { return image_; }
    const std::string& Sound() const noexcept { return sound_; }
    const std::string& Song() const noexcept { return song_; }

    // "ContentFormats { Image = .png, Sound = .wav, Song = .flac }"
    std::string ToString() const;

    friend bool operator==(const ContentFormats&, const ContentFormats&) = default;

    // ".png", ".wav", ".flac": what the game's content uses.
    static const ContentFormats Default;

private:
    std::string image_;
    std::string sound_;
    std::string song_;
};

inline const ContentFormats ContentFormats::Default{".png", ".wav", ".flac"};

}  // namespace Pelmora2D::Content
