/*
 * Gives the lists of songs and sound effects to read at start-up, from one table built on first
 * use. Both accessors return views into that single static table, so the spans stay valid for the
 * rest of the process. Building the table calls Sounds::IntroSound, so the sound table is built
 * first if it was not already.
 */
#include "content/tables/Preloads.h"

#include <array>

#include "content/tables/Sounds.h"

namespace Velvane::Content {

namespace {

// Holds the names as owned strings so that the spans handed out can point straight into these
// arrays.
struct Table {
    std::array<std::string, 11> Songs{"chapter1", "chapter2", "chapter3", "chapter4",   "chapter5", "chapter6",
                                      "chapter7", "menu",     "finalLevel", "ending1", "ending2"};
    // The last entry is copied from Sounds::IntroSound when the table is built, so it always
    // matches the splash sound's name.
    std::array<std::string, 48> Effects{
        "angry2",         "backgroundEyeHit0", "begin5",          "bell",
        "bonus5",         "bonus6",            "bonus7",          "boom0",
        "breathIn4",      "click",             "clip0",           "clip1",
        "deathByFall1",   "deathByFall2",      "deathByFlowerOut10", "deathByFlowerOut4",
        "deathBySpikes4", "deathBySpikes5",    "end",             "explosion0",
        "explosion1",     "fly",               "landing1",        "landing3",
        "laugh0",         "laugh1",            "laughl3",         "leapOn1",
        "leapOn2",        "leapOn3",           "newClip",         "newClip1",
        "perdelkaOut0",   "perdelkaOutEmpty1", "brisuIsHoping",   "brisuIsTrying",
        "rope2",          "rope3",             "rope5",           "saddness",
        "sleeping0",      "spring",            "suspicious0",     "suspicious1",
        "suspicious3",    "teleport",          "vysovuvannja",    Sounds::IntroSound()};
};

// Made on first use, after the sound groups it takes the intro sound from.
const Table& Get() {
    // A function-local static is built on the first call and never moved, which keeps every span
    // returned below valid.
    static const Table table;
    return table;
}

}  // namespace

std::span<const std::string> Preloads::Songs() {
    return Get().Songs;
}

std::span<const std::string> Preloads::Effects() {
    return Get().Effects;
}

}  // namespace Velvane::Content
