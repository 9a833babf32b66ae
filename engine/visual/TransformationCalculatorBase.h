#pragma once

namespace Pelmora2D::Visual {

// Runs the transform pass of one tree: turns local transforms, opacity and colour into world
// states, parents before children.
class TransformationCalculatorBase {
public:
    virtual ~TransformationCalculatorBase() = default;
    virtual void DoTransformations() = 0;
};

}  // namespace Pelmora2D::Visual
