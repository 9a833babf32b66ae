#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/visual/Node.h"

namespace Velvane::Screens {

// The strip of chapter titles above the carousel: the title of the chapter in front, sliding 1300
// units sideways per chapter as the carousel turns, with the next one coming in.
class NamesChanger : public Pelmora2D::Visual::Node {
public:
    static constexpr int ChaptersCount = 7;
    // Units the strip slides per chapter.
    static constexpr float Spacing = 1300;

    explicit NamesChanger(float scale);

    // The carousel's continuous position; shows the two titles around it.
    float CurrentIndex() const noexcept { return currentIndex_; }
    void SetCurrentIndex(float x);

    const std::vector<Pelmora2D::Visual::NodePtr>& Titles() const noexcept { return titles_; }

    // A chapter index's title: the drawn title art for languages without scaled labels (but the
    // last two chapters), else the localized "CHAPTER<k + 1>" text.
    static Pelmora2D::Visual::NodePtr CreateChapterName(int chapter);
    static Pelmora2D::Visual::NodePtr CreateChapterLabel(const std::string& key,
                                                         Pelmora2D::Graphics::Color color);
    // A label over its black shadow, both in one holder.
    static Pelmora2D::Visual::NodePtr CreateLabelColor(const std::string& text,
                                                       Pelmora2D::Graphics::Color color, float fontSize);
    static Pelmora2D::Graphics::Color TitleColor(int chapter);

protected:
    void Initialize() override;

private:
    float scale_;
    std::vector<Pelmora2D::Visual::NodePtr> titles_;
    float currentIndex_ = -1;
};

}  // namespace Velvane::Screens
