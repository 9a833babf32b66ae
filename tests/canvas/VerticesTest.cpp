/*
 * Checks that Vertices::MakeCopy copies the arrays it is given and leaves absent optional arrays
 * null. It also checks that inconsistent counts or pointers are refused, and that a released
 * vertex set is handed out again together with its storage.
 */
#include <gtest/gtest.h>

#include "canvas/Vertices.h"

namespace Velvane::Gfx {
namespace {

TEST(VerticesTest, MakeCopyCopiesWhatItIsGiven) {
    const Point positions[] = {{0, 0}, {1, 0}, {0, 1}};
    const Point tex[] = {{0, 0}, {1, 0}, {0, 1}};
    const Color colors[] = {1, 2, 3};
    // Reversed indices show that their order is kept as given.
    const std::uint16_t indices[] = {2, 1, 0};
    auto v = Vertices::MakeCopy(VertexMode::Triangles, 3, positions, tex, colors, 3, indices);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->VertexCount(), 3);
    EXPECT_EQ(v->IndexCount(), 3);
    EXPECT_EQ(v->Indices()[0], 2);
    EXPECT_EQ(v->Colors()[2], 3u);
    EXPECT_EQ(v->TexCoords()[1].x, 1);
    // A different address shows the positions were copied rather than referenced.
    EXPECT_NE(v->Positions(), positions);  // a copy

    auto bare = Vertices::MakeCopy(VertexMode::Triangles, 3, positions, nullptr, nullptr, 0, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->TexCoords(), nullptr);
    EXPECT_EQ(bare->Colors(), nullptr);
    EXPECT_EQ(bare->Indices(), nullptr);
}

TEST(VerticesTest, InvalidInputGivesNothing) {
    const Point positions[] = {{0, 0}, {1, 0}, {0, 1}};
    // Index 3 is out of range for three vertices.
    const std::uint16_t beyond[] = {0, 1, 3};
    EXPECT_EQ(Vertices::MakeCopy(VertexMode::Triangles, 3, positions, nullptr, nullptr, 3, beyond), nullptr);
    EXPECT_EQ(Vertices::MakeCopy(VertexMode::Triangles, -1, positions, nullptr, nullptr, 0, nullptr),
              nullptr);
    EXPECT_EQ(Vertices::MakeCopy(VertexMode::Triangles, 3, nullptr, nullptr, nullptr, 0, nullptr), nullptr);
    // An index count with no index array is refused, as is a negative index count below.
    EXPECT_EQ(Vertices::MakeCopy(VertexMode::Triangles, 3, positions, nullptr, nullptr, 3, nullptr), nullptr);
    EXPECT_EQ(Vertices::MakeCopy(VertexMode::Triangles, 3, positions, nullptr, nullptr, -3, beyond), nullptr);
}

TEST(VerticesTest, ReleasedSetsAreReusedWithTheirStorage) {
    // One vertex set per draw is the renderer's pattern: the second one reuses the first's
    // object and arrays instead of allocating.
    std::vector<Point> positions(300, Point{1, 2});
    auto first =
        Vertices::MakeCopy(VertexMode::Triangles, 300, positions.data(), nullptr, nullptr, 0, nullptr);
    const Vertices* address = first.get();
    const Point* storage = first->Positions();
    // Dropping the only owner releases the set, so the next MakeCopy can take it.
    first.reset();
    auto second =
        Vertices::MakeCopy(VertexMode::Triangles, 200, positions.data(), nullptr, nullptr, 0, nullptr);
    // 200 vertices fit in storage sized for 300, so both the object and its positions array come
    // back at the same addresses.
    EXPECT_EQ(second.get(), address);
    EXPECT_EQ(second->Positions(), storage);
    EXPECT_EQ(second->VertexCount(), 200);
}

}  // namespace
}  // namespace Velvane::Gfx
