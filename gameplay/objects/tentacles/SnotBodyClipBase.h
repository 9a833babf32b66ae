#pragma once

#include <memory>
#include <string>

#include "engine/util/Vector.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {

class SnotData;
class SnotSprite;

// The base of every rope clip (the tentacles and the trampoline): it owns the built rope, the band
// that draws it, the art at its root and at its tip and the eye at the root, all in one container
// node of the level layer. Its body is the rope's tip; it has no view of its own.
//
// Made with BodyClip::Create<T>(builder, rope, clip, config). The set-up that asks the virtual
// steps below (sizes, band, art, eye, staging) runs in Initialize, once the object is complete, in
// the order the steps are listed; a subclass does its own set-up in its Initialize after the base's.
// Sizes are metres (the pixel sizes design units).
class SnotBodyClipBase : public VelvaneBodyClip {
public:
    // rope must be a built rope (an InvalidCastException otherwise).
    SnotBodyClipBase(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);
    ~SnotBodyClipBase() override;

    // The body-clip update, then the root and tip art follow the rope and the eye its body.
    void Update(float dt) override;

    // The steps a rope clip may change, in this order.
    // The root point in the world (metres): the anchor's world point of the rope's LocalAnchor.
    virtual Pelmora2D::Vector2 StartPosition() const;
    // The body the eye follows: the root.
    virtual BodyHandle EyeBody() const;
    virtual void InitSizes();
    // The container's layer in the level layer.
    virtual int Layer() const;
    virtual std::string BaseEndClipName() const;
    virtual std::string BaseClipName() const;
    // The band, the tip art, the root art and the eye into the container, the container into the
    // level layer at Layer.
    virtual void AddClipsToStage();
    // A closed monster eye of the play screen at the root.
    virtual NodePtr CreateEye();
    // A plain band of StartWidth, NeckWidth and EndWidth.
    virtual std::shared_ptr<SnotSprite> CreateClip();
    // Where the tip's art is shown (metres): the tip.
    virtual Pelmora2D::Vector2 EndPosition() const;

    SnotData& Snot() const noexcept { return *snot_; }
    const std::shared_ptr<SnotData>& SnotPtr() const noexcept { return snot_; }
    const NodePtr& Container() const noexcept { return container_; }
    const std::shared_ptr<SnotSprite>& Sprite() const noexcept { return sprite_; }
    const NodePtr& StartClip() const noexcept { return startClip_; }
    const NodePtr& EndClip() const noexcept { return endClip_; }
    const NodePtr& Eye() const noexcept { return eye_; }

    // The band's widths: design units at the root and tip, metres everywhere.
    float StartWidthPixels() const noexcept { return startWidthPixels_; }
    float EndWidthPixels() const noexcept { return endWidthPixels_; }
    float StartWidth() const noexcept { return startWidth_; }
    float NeckWidth() const noexcept { return neckWidth_; }
    float EndWidth() const noexcept { return endWidth_; }

protected:
    void Initialize() override;

    void SetStartWidthPixels(float value) noexcept { startWidthPixels_ = value; }
    void SetEndWidthPixels(float value) noexcept { endWidthPixels_ = value; }
    void SetStartWidth(float value) noexcept { startWidth_ = value; }
    void SetNeckWidth(float value) noexcept { neckWidth_ = value; }
    void SetEndWidth(float value) noexcept { endWidth_ = value; }

private:
    std::shared_ptr<SnotData> snot_;
    NodePtr container_;
    std::shared_ptr<SnotSprite> sprite_;
    NodePtr startClip_;
    NodePtr endClip_;
    NodePtr eye_;
    float endWidthPixels_ = 0;
    float neckWidth_ = 0;
    float endWidth_ = 0;
    float startWidthPixels_ = 0;
    float startWidth_ = 0;
};

}  // namespace Velvane::Gameplay
