// The data space of a chart with axes and its three-dimensional view.
#include <gtest/gtest.h>

#include <vector>

#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::SessionTest;
using qor::test::withChartType;
namespace DS = DataSpaceField;

constexpr int kNoColour = 18;  // one above the built-in palette

class DataSpace : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    // Looks up the space of the current chart, and gives null once it has been released.
    ChartObject *space() { return obFind(doc(), kDataSpace, doc().currentChart); }
    // Expects that a space exists. The ASSERT leaves only this helper when it fails, not the
    // calling test.
    void removeSpace() {
        obRelease(doc(), space(), kDataSpace);
        ASSERT_EQ(space(), nullptr);
    }
    // Returns a callable instead of a result, because expectCodes takes its fingerprint before it
    // runs the row. The call is captured by value, since the returned lambda outlives this
    // function.
    static auto pie(std::function<int()> call) {
        return [call] { return withChartType(2, call); };
    }
    static auto page(std::function<int()> call) {
        return [call] { return withChartType(5, call); };
    }
};

TEST_F(DataSpace, SetterCodesInCheckingOrder) {
    // Most setter rows leave later arguments wrong as well, so the code shows which check comes
    // first: (18, 18, 101) gives -2, (1, 18, 101) gives -3 and (1, 2, 101) gives -4. The chart
    // type is checked last, so those rows use valid arguments, often at the edge of the range,
    // such as width 100 or depth 1000. In grCreateDataSpace the type comes before existence: the
    // pie row gives -2 although the space is still there.
    expectCodes({
        {"appear colour 1", [] { return ggDataSpaceAppear(kNoColour, kNoColour, 101); }, -2},
        {"appear colour 2", [] { return ggDataSpaceAppear(1, kNoColour, 101); }, -3},
        {"appear width", [] { return ggDataSpaceAppear(1, 2, 101); }, -4},
        {"appear width -1", [] { return ggDataSpaceAppear(1, 2, -1); }, -4},
        {"appear pie", pie([] { return ggDataSpaceAppear(1, 2, 100); }), -5},
        {"appear page", page([] { return ggDataSpaceAppear(1, 2, 0); }), -5},
        {"style placement", [] { return ggDataSpaceStyle(0, -1, -1, -1, -1); }, -2},
        {"style placement 3", [] { return ggDataSpaceStyle(3, 0, 0, 0, 0); }, -2},
        {"style x", [] { return ggDataSpaceStyle(2, -1, -1, -1, -1); }, -3},
        {"style y", [] { return ggDataSpaceStyle(2, 1000, 1001, -1, -1); }, -4},
        {"style width", [] { return ggDataSpaceStyle(1, 0, 0, 1001, -1); }, -5},
        {"style height", [] { return ggDataSpaceStyle(1, 0, 0, 0, 1001); }, -6},
        {"style pie", pie([] { return ggDataSpaceStyle(1, 0, 0, 0, 0); }), -7},
        {"3d rotation", [] { return gg3dAppear(91, -1, -1); }, -2},
        {"3d elevation", [] { return gg3dAppear(90, -1, -1); }, -3},
        {"3d depth", [] { return gg3dAppear(0, 90, 1001); }, -4},
        {"3d page", page([] { return gg3dAppear(0, 0, 1000); }), -5},
        {"query appear pie", pie([] { return grDataSpaceAppear(0, 0, 0); }), -2},
        {"query style page", page([] { return grDataSpaceStyle(0, 0, 0, 0, 0); }), -2},
        {"create exists", [] { return grCreateDataSpace(); }, -3},
        {"create pie", pie([] { return grCreateDataSpace(); }), -2},
    });
}

TEST_F(DataSpace, FieldsAndQueries) {
    // Every argument within a call is different, so two swapped fields or outputs would be
    // noticed.
    ASSERT_EQ(ggDataSpaceAppear(3, 4, 5), 0);
    ASSERT_EQ(ggDataSpaceStyle(2, 10, 20, 30, 40), 0);
    ASSERT_EQ(gg3dAppear(15, 25, 300), 0);
    const ChartObject *o = space();
    EXPECT_EQ(o->integer(DS::FillColour), 3);
    EXPECT_EQ(o->integer(DS::BorderColour), 4);
    EXPECT_EQ(o->integer(DS::BorderWidth), 5);
    EXPECT_EQ(o->integer(DS::Placement), 2);
    EXPECT_EQ(o->integer(DS::Left), 10);
    EXPECT_EQ(o->integer(DS::Bottom), 20);
    EXPECT_EQ(o->integer(DS::Width), 30);
    EXPECT_EQ(o->integer(DS::Height), 40);
    int v[5] = {};
    ASSERT_EQ(grDataSpaceAppear(&v[0], &v[1], &v[2]), 0);
    // v is shared by the three queries. Only the elements that the last call filled are compared,
    // three here and five for the style.
    EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(grDataSpaceStyle(&v[0], &v[1], &v[2], &v[3], &v[4]), 0);
    EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{2, 10, 20, 30, 40}));
    ASSERT_EQ(gr3dAppear(&v[0], &v[1], &v[2]), 0);
    EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{15, 25, 300}));
}

TEST_F(DataSpace, MissingDataSpace) {
    removeSpace();
    // The order of rows matters: the queries must find no space and must not create one, and only
    // the last row makes it. A missing space is -3 for the two queries that use -2 for a wrong
    // chart type, but -2 for gr3dAppear.
    expectCodes({
        {"query appear", [] { return grDataSpaceAppear(0, 0, 0); }, -3},
        {"query style", [] { return grDataSpaceStyle(0, 0, 0, 0, 0); }, -3},
        {"query 3d", [] { return gr3dAppear(0, 0, 0); }, -2},
        {"create", [] { return grCreateDataSpace(); }, 0},
    });
    // Removes the space that the last row created, so that the setter starts without one again.
    removeSpace();
    ASSERT_EQ(gg3dAppear(1, 2, 3), 0);  // a setter creates it
    ASSERT_NE(space(), nullptr);
    // gg3dAppear sets no placement, so the 1 comes from the defaults of the new object.
    EXPECT_EQ(space()->integer(DS::Placement), 1);
    EXPECT_EQ(space()->integer(DS::Depth), 3);
}

}  // namespace
