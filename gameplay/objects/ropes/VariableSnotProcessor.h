#pragma once

#include "gameplay/objects/ropes/SnotProcessor.h"

namespace Velvane::Gameplay {

// "variableSnot": a tentacle rope longer than the line it is laid on. The config's "variableSize"
// (design units) adds to the length, so the rope gets more, closer parts on the same straight line,
// and the metrics record the longer rope's part length.
class VariableSnotProcessor : public SnotProcessor {
public:
    using SnotProcessor::SnotProcessor;

    RopeMetricsWithCoords GetRopeMetricsEndItem(Pelmora2D::Vector2 start, Pelmora2D::Vector2 end,
                                                const Content::Hashtable& item) const override;
};

}  // namespace Velvane::Gameplay
