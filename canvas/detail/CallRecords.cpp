/*
 * Keeps drawing calls with their arguments copied into a few shared growing arrays, each record
 * holding offsets into them rather than pointers. Append copies a call in, AppendGlyph adds masks
 * to the last call, ArraysOf and RequestOf turn a record back into arguments that point into the
 * storage, and Truncate cuts every array back using the first dropped call's offsets.
 */
#include "canvas/detail/CallRecords.h"

#include <algorithm>

namespace Velvane::Gfx::detail {

bool CallRecords::Append(const CallRequest& request, const CallSetting& setting, std::size_t limit) {
    const VertexArrays* v = request.vertices;
    const std::size_t n = v != nullptr ? static_cast<std::size_t>(v->vertexCount) : 0;
    // Texture coordinates are stored right after the positions, so 100 vertices with texture
    // coordinates take 200 points.
    const std::size_t pointCount = v != nullptr && v->texCoords != nullptr ? 2 * n : n;
    const std::size_t colorCount = v != nullptr && v->colors != nullptr ? n : 0;
    const std::size_t indexCount =
        v != nullptr && v->indices != nullptr ? static_cast<std::size_t>(v->indexCount) : 0;
    const std::size_t bytes = sizeof(RecordedCall) + pointCount * sizeof(Point) + colorCount * sizeof(Color) +
                              indexCount * sizeof(std::uint16_t);
    // Tested this way so bytes_ + bytes cannot wrap: with limit 1000 and 900 kept, a 150-byte call
    // fails 150 > 100. Nothing has been copied yet, so a refusal changes nothing.
    if (bytes_ > limit || bytes > limit - bytes_) {
        return false;
    }
    RecordedCall call;
    call.kind = request.kind;
    call.setting = setting;
    call.clearColor = request.clearColor;
    if (request.paint != nullptr) {
        call.paint = *request.paint;
    }
    if (request.rect != nullptr) {
        call.rect = *request.rect;
    }
    call.mode = request.mode;
    // Each offset is its array's size before this call's data goes in, which is also where
    // Truncate cuts that array back to.
    call.pointsAt = points_.size();
    call.colorsAt = colors_.size();
    call.indicesAt = indices_.size();
    call.glyphsAt = glyphs_.size();
    if (v != nullptr) {
        call.vertexCount = v->vertexCount;
        call.indexCount = v->indexCount;
        call.hasTexCoords = v->texCoords != nullptr;
        call.hasColors = v->colors != nullptr;
        call.hasIndices = v->indices != nullptr;
        points_.insert(points_.end(), v->positions, v->positions + n);
        if (call.hasTexCoords) {
            points_.insert(points_.end(), v->texCoords, v->texCoords + n);
        }
        if (call.hasColors) {
            colors_.insert(colors_.end(), v->colors, v->colors + n);
        }
        if (call.hasIndices) {
            indices_.insert(indices_.end(), v->indices, v->indices + indexCount);
        }
    }
    bytes_ += bytes;
    call.keptThrough = bytes_;
    calls_.push_back(std::move(call));
    return true;
}

VertexArrays CallRecords::ArraysOf(const RecordedCall& call) const noexcept {
    const Point* points = points_.data() + call.pointsAt;
    return {call.vertexCount,
            points,
            call.hasTexCoords ? points + call.vertexCount : nullptr,
            call.hasColors ? colors_.data() + call.colorsAt : nullptr,
            call.indexCount,
            call.hasIndices ? indices_.data() + call.indicesAt : nullptr};
}

void CallRecords::AppendGlyph(int left, int top, int width, int height, const std::uint8_t* coverage,
                              std::size_t rowBytes) {
    // Needs a call already appended. The glyph joins the last call whatever its kind, and no limit
    // is checked.
    RecordedCall& call = calls_.back();
    const auto rowSize = static_cast<std::size_t>(width);
    const std::size_t at = coverage_.size();
    coverage_.resize(at + rowSize * static_cast<std::size_t>(height));
    // Rows are packed to width bytes, leaving out each source row's bytes past width.
    for (int y = 0; y < height; ++y) {
        std::copy_n(coverage + static_cast<std::size_t>(y) * rowBytes, rowSize,
                    coverage_.data() + at + static_cast<std::size_t>(y) * rowSize);
    }
    glyphs_.push_back({left, top, width, height, at});
    ++call.glyphCount;
    const std::size_t bytes = sizeof(RecordedGlyph) + rowSize * static_cast<std::size_t>(height);
    bytes_ += bytes;
    // Also added to the call's running total, so truncating to just after this call keeps its
    // glyph bytes in Bytes().
    call.keptThrough += bytes;
}

CallRequest CallRecords::RequestOf(const RecordedCall& call, VertexArrays* arrays) const noexcept {
    CallRequest request;
    request.kind = call.kind;
    request.clearColor = call.clearColor;
    // These point into the record itself, so the request holds only while the record stays in
    // place (an Append may move records).
    request.paint = &call.paint;
    request.rect = &call.rect;
    request.mode = call.mode;
    if (call.kind == CallKind::Vertices) {
        *arrays = ArraysOf(call);
        request.vertices = arrays;
    }
    return request;
}

void CallRecords::Truncate(int count) noexcept {
    if (count >= Count()) {
        return;
    }
    const RecordedCall& first = calls_[static_cast<std::size_t>(count)];
    points_.resize(first.pointsAt);
    colors_.resize(first.colorsAt);
    indices_.resize(first.indicesAt);
    // Cut at the first dropped glyph's coverage. When no dropped call has glyphs, glyphsAt equals
    // the glyph count and coverage keeps its size. This must be read before glyphs_ shrinks.
    coverage_.resize(first.glyphsAt < glyphs_.size() ? glyphs_[first.glyphsAt].coverageAt : coverage_.size());
    glyphs_.resize(first.glyphsAt);
    // The last kept call's running total, glyph bytes included.
    bytes_ = count > 0 ? calls_[static_cast<std::size_t>(count) - 1].keptThrough : 0;
    calls_.erase(calls_.begin() + count, calls_.end());
}

}  // namespace Velvane::Gfx::detail
