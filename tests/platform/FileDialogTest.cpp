// The file dialog through the modal seam: filters, default extension, cancellation.
#include <gtest/gtest.h>

#include "platform/FileDialog.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Descriptions and patterns alternate between bars. A pattern already in its description is not
// added twice, semicolons become spaces, and the closing bars may be missing. A filter of bars
// alone gives an empty result.
TEST(FileDialogTest, FiltersInTheClassLibrarysFormBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"T600012 (*.kmr)|*.kmr||", "T600012 (*.kmr)"},
        {"Models|*.kmr|All files|*.*||", "Models (*.kmr);;All files (*.*)"},
        {"Texts|*.txt; *.dat||", "Texts (*.txt *.dat)"},
        {"Models|*.kmr", "Models (*.kmr)"},
        {"", ""},
        {"||", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CFileDialog::QtFilter(c.filter), c.qt) << c.filter;
}

// Only a dot in the last path component counts: "/tmp/v1.2/model" still gets ".kmr", while
// "model.old" keeps its foreign extension. An empty default adds nothing, not even a dot.
TEST(FileDialogTest, DefaultExtensionOnlyForANameWithout) {
    struct Case {
        const char* path;
        const char* ext;
        const char* result;
    };
    const Case cases[] = {
        {"/tmp/model", "kmr", "/tmp/model.kmr"},
        {"/tmp/model.kmr", "kmr", "/tmp/model.kmr"},
        {"/tmp/model.old", "kmr", "/tmp/model.old"},
        {"/tmp/v1.2/model", "kmr", "/tmp/v1.2/model.kmr"},
        {"C:\\models\\demo", "kmr", "C:\\models\\demo.kmr"},
        {"/tmp/model", "", "/tmp/model"},
    };
    for (const Case& c : cases) EXPECT_EQ(CFileDialog::WithDefaultExtension(c.path, c.ext), c.result) << c.path;
}

// The two expectations answer the two DoModal calls on the same object in order, first OK, then
// cancel.
TEST(FileDialogTest, ChosenPathOrCancellationThroughTheSeam) {
    TestApp();
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [](ModalRequest& r) {
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.text, "demo.kmr");
        // The constructor below passes 0x802, which is 0x800 (OFN_PATHMUSTEXIST) plus 0x2
        // (OFN_OVERWRITEPROMPT).
        EXPECT_EQ(r.type, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
        EXPECT_EQ(r.filter, "T600012 (*.kmr)|*.kmr||");
        r.result = IDOK;
        // Given without an extension, so the path read back also shows that "kmr" was appended.
        r.answerText = "/data/site/new";
    });
    script.Expect(ModalKind::FileDialog, [](ModalRequest& r) { r.result = IDCANCEL; });
    CFileDialog save(FALSE, "kmr", "demo.kmr", 0x802, "T600012 (*.kmr)|*.kmr||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/data/site/new.kmr");
    EXPECT_EQ(save.GetFileName(), "new.kmr");
    EXPECT_EQ(save.GetFileExt(), "kmr");
    EXPECT_EQ(save.GetFileTitle(), "new");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // The path of the first, accepted run must not survive the cancelled one.
    EXPECT_TRUE(save.GetPathName().IsEmpty());
    EXPECT_TRUE(script.Finished()) << script.Report();

    // An open dialog the script does not expect is cancelled and reported.
    ModalScript none;
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_FALSE(none.Finished());
}

}  // namespace
