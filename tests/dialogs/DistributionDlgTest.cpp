// The distribution dialog: which fields each type shows and with what values, type changes that
// keep typed texts, the number reading, OK with valid and invalid values, and the shape preview.
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include "dialogs/DistributionDlg.h"
#include "dialogs/DistributionPreviewWnd.h"
#include "platform/WindowPaint.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using Dlg = CDistributionDlg;

// The order matters twice: entry i belongs to entry i of kLabels, and ShownEdits returns ids in
// this order, so expected lists are sorted by it before they are compared.
constexpr int kEdits[9] = {Dlg::IDC_SINGLE, Dlg::IDC_MIN,  Dlg::IDC_MODE,   Dlg::IDC_MAX,        Dlg::IDC_MEAN,
                           Dlg::IDC_SD,     Dlg::IDC_RATE, Dlg::IDC_TRIALS, Dlg::IDC_PROBABILITY};
// Must be kept in step with kEdits, entry by entry; a label moved here alone makes ShownEdits
// compare it with the wrong edit.
constexpr int kLabels[9] = {Dlg::IDC_SINGLE_LABEL, Dlg::IDC_MIN_LABEL,    Dlg::IDC_MODE_LABEL,
                            Dlg::IDC_MAX_LABEL,    Dlg::IDC_MEAN_LABEL,   Dlg::IDC_SD_LABEL,
                            Dlg::IDC_RATE_LABEL,   Dlg::IDC_TRIALS_LABEL, Dlg::IDC_PROBABILITY_LABEL};
// Asks whether the control would be visible with its dialog, so the answer does not depend on the
// dialog being on screen. The id has to exist in the dialog, as the result of GetDlgItem is used
// unchecked.
bool VisibleInDialog(CDialog& d, int id) { return d.GetDlgItem(id)->m_hWnd->isVisibleTo(d.m_hWnd); }

// The value edits shown, in the order of kEdits; each shown edit must come with its label.
std::vector<int> ShownEdits(CDialog& d) {
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        // An EXPECT does not stop the loop, so a label that disagrees with its edit is reported
        // and the list still comes back complete.
        EXPECT_EQ(VisibleInDialog(d, kEdits[i]), VisibleInDialog(d, kLabels[i])) << "label of " << kEdits[i];
        if (VisibleInDialog(d, kEdits[i])) shown.push_back(kEdits[i]);
    }
    return shown;
}

// Only the name is set and the type stays UNDEFINED. The dialog uses the name as its title and at
// the front of its messages about invalid values.
CParameter Named(const char* name) {
    CParameter p;
    p.m_distribution.m_name = name;
    return p;
}

class DistributionDlgTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        CDistribution::LoadMessages();
    }

    // Runs the dialog on p with the steps; returns the dialog's result.
    INT_PTR Run(CParameter& p, const std::function<void(ModalScript&, ModalScript::DialogSteps&)>& steps) {
        // The steps callback only queues what is to happen; it returns before the dialog opens.
        // Lambdas passed to Do run later, inside DoModal, so they must not hold references to
        // locals of the callback. The dialog works on p itself, so tests read the outcome from p
        // afterwards.
        ModalScript script;
        ModalScript::DialogSteps& dialog = script.Dialog(IDD_DISTRIBUTION);
        steps(script, dialog);
        Dlg dlg(&p, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
};

TEST_F(DistributionDlgTest, OpensWithTheFieldsValuesAndPictureOfTheType) {
    struct Case {
        const char* text;
        // The position in the type list, which is compared with GetCurSel; the enumerator is
        // checked separately through preview.
        int listPosition;
        std::vector<std::pair<int, std::string>> fields;  // the edits shown, with their texts
        DistributionType preview;
    };
    // One case for each of the ten list positions. The last shows how numbers are written: six
    // significant digits, so 123456789 appears as 1.23457e+08.
    const Case cases[] = {
        {"SINGLE(2.5)", 0, {{Dlg::IDC_SINGLE, "2.5"}}, SINGLE},
        {"UNIFORM(1,4)", 1, {{Dlg::IDC_MIN, "1"}, {Dlg::IDC_MAX, "4"}}, UNIFORM},
        {"LOGUNIFORM(0.001,10)", 2, {{Dlg::IDC_MIN, "0.001"}, {Dlg::IDC_MAX, "10"}}, LOGUNIFORM},
        {"TRIANGULAR(0,0.1,2)", 3, {{Dlg::IDC_MIN, "0"}, {Dlg::IDC_MODE, "0.1"}, {Dlg::IDC_MAX, "2"}}, TRIANGULAR},
        {"LOGTRIANGULAR(1,10,1000)",
         4,
         {{Dlg::IDC_MIN, "1"}, {Dlg::IDC_MODE, "10"}, {Dlg::IDC_MAX, "1000"}},
         LOGTRIANGULAR},
        {"NORMAL(5,1.25)", 5, {{Dlg::IDC_MEAN, "5"}, {Dlg::IDC_SD, "1.25"}}, NORMAL},
        {"LOGNORMAL(3,0.5)", 6, {{Dlg::IDC_MEAN, "3"}, {Dlg::IDC_SD, "0.5"}}, LOGNORMAL},
        {"POISSON(0.75)", 7, {{Dlg::IDC_RATE, "0.75"}}, POISSON},
        {"BINOMIAL(20,0.3)", 8, {{Dlg::IDC_TRIALS, "20"}, {Dlg::IDC_PROBABILITY, "0.3"}}, BINOMIAL},
        {"EXPONENTIAL(123456789)", 9, {{Dlg::IDC_MEAN, "1.23457e+08"}}, EXPONENTIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CParameter p = Named("Porosity");
        ASSERT_TRUE(p.m_distribution.Parse(c.text));
        Run(p, [&](ModalScript&, ModalScript::DialogSteps& s) {
            s.Do([&](CDialog& dialog) {
                Dlg& d = static_cast<Dlg&>(dialog);
                EXPECT_EQ(d.m_typeCombo.GetCurSel(), c.listPosition);
                std::vector<int> expectedEdits;
                for (const auto& [id, text] : c.fields) {
                    expectedEdits.push_back(id);
                    EXPECT_EQ(Text(d, id), text) << id;
                }
                std::vector<int> shown = ShownEdits(d);
                // Sorting by position in kEdits, not by id value, puts the expected ids in the
                // order in which ShownEdits returns them.
                std::sort(expectedEdits.begin(), expectedEdits.end(), [](int a, int b) {
                    return std::find(kEdits, kEdits + 9, a) < std::find(kEdits, kEdits + 9, b);
                });
                EXPECT_EQ(shown, expectedEdits);
                EXPECT_EQ(d.m_preview.m_type, c.preview);
                EXPECT_EQ(d.GetWindowText().str(), "Porosity");
                // The expected captions are text numbers with a T in front, so the check tells
                // which text a control got without depending on its wording.
                EXPECT_EQ(Text(d, Dlg::IDC_TYPE_LABEL), "T206001");
                EXPECT_EQ(Text(d, IDOK), "T200001");
                EXPECT_EQ(Text(d, IDCANCEL), "T200002");
                EXPECT_EQ(Text(d, IDHELP), "T200003");
            });
            s.Cancel();
        });
    }
}

TEST_F(DistributionDlgTest, TheTypeListHoldsTheTenTypesInItsOrder) {
    CParameter p = Named("x");
    Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([](CDialog& d) {
            // Reads the items from the Qt widget behind the control. Joined into one string, a
            // missing, extra or misplaced entry shows in a single comparison.
            auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(Dlg::IDC_TYPE)->m_hWnd);
            ASSERT_NE(combo, nullptr);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
            EXPECT_EQ(items.join("|").toStdString(),
                      "Single|Uniform|Log Uniform|Triangular|Log Triangular|Normal|Log Normal|Poisson|Binomial|"
                      "Exponential");
        });
        s.Cancel();
    });
}

// The box the dialog's labels give each value.
int BoxOf(DistributionValue v) {
    // Nine boxes serve ten kinds of value: the success probability and the probability of true
    // share one box. The switch has no default, so a compiler that warns about unhandled
    // enumerators can point out a new one.
    switch (v) {
    case DistributionValue::Value: return Dlg::IDC_SINGLE;
    case DistributionValue::Minimum: return Dlg::IDC_MIN;
    case DistributionValue::Mode: return Dlg::IDC_MODE;
    case DistributionValue::Maximum: return Dlg::IDC_MAX;
    case DistributionValue::Mean: return Dlg::IDC_MEAN;
    case DistributionValue::Deviation: return Dlg::IDC_SD;
    case DistributionValue::Rate: return Dlg::IDC_RATE;
    case DistributionValue::Trials: return Dlg::IDC_TRIALS;
    case DistributionValue::SuccessProbability:
    case DistributionValue::TrueProbability: return Dlg::IDC_PROBABILITY;
    }
    return 0;
}

// Each type the list offers, chosen at its place and typed into its boxes, stores what its text
// form with the same values reads as.
TEST_F(DistributionDlgTest, EveryOfferedTypeIsStoredAsItsTextWithTheTypedValues) {
    // The numbers ascend, so a minimum, mode and maximum taken in this order are valid. Values are
    // picked by position: a triangular type gets 0.25, 0.5 and 0.75. There are three, so a type
    // with more values needs a longer array.
    const char* const typed[] = {"0.25", "0.5", "0.75"};
    // Counts offered rows only. Rows that are not offered are skipped before the increment, so
    // place stays equal to the row's position in the list.
    int place = 0;
    for (const DistributionTypeInfo& row : DistributionTypes()) {
        if (!row.offered) continue;
        SCOPED_TRACE(row.name);
        std::string text = std::string(row.name) + "(";
        std::vector<int> boxes;
        for (size_t i = 0; i < row.Values().size(); ++i) {
            // A trial count has to be a whole number, so it is 12 in place of the fraction.
            // Binomial, with its trials first, gives "BINOMIAL(12,0.5)".
            const bool trials = row.Values()[i] == DistributionValue::Trials;
            text += (i ? "," : "") + std::string(trials ? "12" : typed[i]);
            boxes.push_back(BoxOf(row.Values()[i]));
        }
        text += ")";
        // Parsing the text supplies the expected result, so the dialog and the parser are held to
        // the same outcome for the same values.
        CDistribution expected;
        ASSERT_TRUE(expected.Parse(text.c_str())) << text;

        // Opened on another type, so that the choice is a change.
        CParameter p = Named("x");
        ASSERT_TRUE(p.m_distribution.Parse(row.type == UNIFORM ? "SINGLE(1)" : "UNIFORM(1,2)"));
        const INT_PTR result = Run(p, [&](ModalScript&, ModalScript::DialogSteps& s) {
            s.Select(Dlg::IDC_TYPE, place);
            s.Do([&](CDialog& dialog) {
                Dlg& d = static_cast<Dlg&>(dialog);
                // Checked before anything is typed: choosing in the list alone must already change
                // the working type, the preview and the boxes shown.
                EXPECT_EQ(d.m_distribution.m_type, row.type);
                EXPECT_EQ(d.m_preview.m_type, row.type);
                std::vector<int> sorted = boxes;
                std::sort(sorted.begin(), sorted.end(), [](int a, int b) {
                    return std::find(kEdits, kEdits + 9, a) < std::find(kEdits, kEdits + 9, b);
                });
                EXPECT_EQ(ShownEdits(d), sorted);
            });
            // Typing comes after the selection, because the boxes of the new type are shown only
            // then.
            for (size_t i = 0; i < boxes.size(); ++i)
                s.Type(boxes[i], row.Values()[i] == DistributionValue::Trials ? "12" : typed[i]);
            s.Ok();
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(p.m_distribution.m_type, row.type);
        EXPECT_EQ(p.m_distribution, expected) << p.GetText() << " against " << text;
        ++place;
    }
    // Guards against a loop that passes because rows were skipped: all ten offered types must have
    // been gone through.
    EXPECT_EQ(place, 10) << "the list's ten types";
}

TEST_F(DistributionDlgTest, AnUndefinedDistributionOpensAsSingleAndOkStoresASingle) {
    CParameter p = Named("Head");
    p.m_distribution.m_value = 4;  // left over from an earlier single value
    // Confirms the starting point. Setting m_value does not give the parameter a type, so the
    // dialog really opens on an undefined one.
    ASSERT_EQ(p.m_distribution.m_type, UNDEFINED);
    const INT_PTR result = Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([](CDialog& dialog) {
            Dlg& d = static_cast<Dlg&>(dialog);
            EXPECT_EQ(d.m_typeCombo.GetCurSel(), 0);
            EXPECT_EQ(ShownEdits(d), std::vector<int>{Dlg::IDC_SINGLE});
            EXPECT_EQ(Text(d, Dlg::IDC_SINGLE), "4");
            EXPECT_EQ(d.m_preview.m_type, SINGLE);
        });
        s.Ok();
    });
    EXPECT_EQ(result, IDOK);
    // OK without any typing is enough to turn the undefined parameter into a valid single with the
    // value that was shown.
    EXPECT_EQ(p.GetText(), "SINGLE(4)");
    EXPECT_TRUE(p.IsValid());
}

TEST_F(DistributionDlgTest, ChangingTheTypeKeepsTheTypedTexts) {
    CParameter p = Named("Thickness");
    ASSERT_TRUE(p.m_distribution.Parse("TRIANGULAR(1,2,3)"));
    const INT_PTR result = Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        // Position 1 is Uniform, which has no mode. The mode box is hidden by the change but keeps
        // its text.
        s.Type(Dlg::IDC_MIN, "0.5").Type(Dlg::IDC_MAX, "9").Select(Dlg::IDC_TYPE, 1);
        s.Do([](CDialog& dialog) {
            Dlg& d = static_cast<Dlg&>(dialog);
            EXPECT_EQ(d.m_distribution.m_type, UNIFORM);
            EXPECT_EQ(ShownEdits(d), (std::vector<int>{Dlg::IDC_MIN, Dlg::IDC_MAX}));
            EXPECT_EQ(d.m_preview.m_type, UNIFORM);
            EXPECT_EQ(Text(d, Dlg::IDC_MIN), "0.5");
            EXPECT_EQ(Text(d, Dlg::IDC_MAX), "9");
        });
        // Back to Triangular at position 3. The mode still reads 2 from the original text, while
        // the two ends are the ones typed before the first change.
        s.Select(Dlg::IDC_TYPE, 3);
        s.Do([](CDialog& d) {
            EXPECT_EQ(Text(d, Dlg::IDC_MIN), "0.5");
            EXPECT_EQ(Text(d, Dlg::IDC_MODE), "2");
            EXPECT_EQ(Text(d, Dlg::IDC_MAX), "9");
        });
        // A type whose boxes were never filled reads them as they are: the mean box is empty.
        s.Select(Dlg::IDC_TYPE, 9).Type(Dlg::IDC_MEAN, "1 000").Ok();
    });
    EXPECT_EQ(result, IDOK);
    // The space in "1 000" is dropped when the number is read. The texts still standing in the
    // hidden minimum, mode and maximum boxes have no part in the result.
    EXPECT_EQ(p.GetText(), "EXPONENTIAL(1000)");
}

TEST_F(DistributionDlgTest, ValuesAreShownAndStoredInDisplayUnits) {
    CParameter p = Named("Conductivity");
    p.m_distribution.m_unitFactor = 1000;
    // The factor has to be set first, since SetUniform takes display values and multiplies them by
    // it.
    p.m_distribution.SetUniform(2, 8);  // stored as 2000 and 8000
    const INT_PTR result = Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([](CDialog& d) {
            EXPECT_EQ(Text(d, Dlg::IDC_MIN), "2");
            EXPECT_EQ(Text(d, Dlg::IDC_MAX), "8");
        });
        s.Type(Dlg::IDC_MAX, "16").Ok();
    });
    EXPECT_EQ(result, IDOK);
    // The minimum was not typed again, so it makes the round trip from 2000 to "2" and back
    // unchanged, while the typed 16 is stored as 16 * 1000.
    EXPECT_EQ(p.m_distribution.m_min, 2000);
    EXPECT_EQ(p.m_distribution.m_max, 16000);
    EXPECT_EQ(p.m_distribution.m_unitFactor, 1000);
    EXPECT_EQ(p.m_distribution.m_name, "Conductivity");
}

TEST_F(DistributionDlgTest, BinomialTrialCounts) {
    struct Case {
        const char* typed;  // "" keeps the shown count
        int16_t stored;
    };
    // 0 marks a count beyond the 16-bit range: refused by name, not stored as another count.
    const Case cases[] = {{"", 12}, {"12.9", 12}, {"-3.7", -3}, {"32767", INT16_MAX}, {"70000", 0}, {"-70000", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CParameter p = Named("Defects");
        // SetBinomial takes the probability first, whereas the text form BINOMIAL(20,0.3) has the
        // trials first.
        p.m_distribution.SetBinomial(0.25, 12);
        // Both the marker 0 and the count -3 come out as refused here, though by different ways,
        // which the branches below tell apart.
        const bool valid = c.stored >= 1;
        Run(p, [&](ModalScript& script, ModalScript::DialogSteps& s) {
            s.Do([](CDialog& d) {
                EXPECT_EQ(Text(d, Dlg::IDC_TRIALS), "12");
                EXPECT_EQ(Text(d, Dlg::IDC_PROBABILITY), "0.25");
            });
            if (*c.typed) s.Type(Dlg::IDC_TRIALS, c.typed);
            s.Ok();
            // A count out of range is stopped while the box is read, so the message names the box
            // and repeats the typed text. The count -3 can be read, reaches the working
            // distribution and is then refused by its validation, with a message that starts with
            // the parameter's name.
            if (c.stored == 0) {
                script.MessageBoxExactly(std::string("T206011 T206009 ") + c.typed);
                s.Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); });
                s.Cancel();
            } else if (!valid) {
                script.MessageBox("Defects - T406013");
                // The working copy holds -3 at this point, but the parameter still has its 12, as
                // checked after the dialog has been cancelled.
                s.Do([&](CDialog& dialog) { EXPECT_EQ(static_cast<Dlg&>(dialog).m_distribution.m_trials, c.stored); });
                s.Cancel();
            }
        });
        if (valid) {
            EXPECT_EQ(p.m_distribution.m_type, BINOMIAL);
            EXPECT_EQ(p.m_distribution.m_trials, c.stored);
            EXPECT_EQ(p.m_distribution.m_binomialP, 0.25);
        } else {
            EXPECT_EQ(p.m_distribution.m_trials, 12) << "a refused count leaves the parameter alone";
        }
    }
}

TEST_F(DistributionDlgTest, InvalidValuesShowTheErrorTextAndKeepTheDialogOpen) {
    CParameter p = Named("Leachate");
    ASSERT_TRUE(p.m_distribution.Parse("UNIFORM(1,2)"));
    // A full copy taken before the dialog opens, so the comparison at the end covers the whole
    // distribution and not just its text.
    const CDistribution before = p.m_distribution;
    const INT_PTR result = Run(p, [](ModalScript& script, ModalScript::DialogSteps& s) {
        // Equal ends; "x" reads as 0.
        s.Type(Dlg::IDC_MIN, "5").Type(Dlg::IDC_MAX, "5").Ok();
        script.MessageBoxExactly("Leachate - T406027").Type(MB_OK);
        s.Do([](CDialog& d) {
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(Text(d, Dlg::IDC_MIN), "5") << "the entries stay";
        });
        // A box that holds no number is named; it is not read as 0.
        s.Type(Dlg::IDC_MAX, "x").Ok();
        script.MessageBoxExactly("T206011 T206004 x");
        s.Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); });
        // 1e999 has the form of a number but is beyond the range of a double, so the box is
        // refused in the same way as one holding letters.
        s.Type(Dlg::IDC_MAX, "1e999").Ok();
        script.MessageBoxExactly("T206011 T206004 1e999");
        s.Cancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(p.m_distribution, before);
    EXPECT_EQ(p.GetText(), "UNIFORM(1,2)");
}

// A text that did not parse holds no values: its boxes show what was typed, never the numbers
// of an earlier text, and OK refuses the box that is no number.
TEST_F(DistributionDlgTest, ATextThatDidNotParseOpensAsTyped) {
    struct Case {
        const char* before;  // parsed first, as typing passes through it
        const char* typed;
        std::vector<std::pair<int, std::string>> fields;
        const char* refused;
    };
    // The first two pairs pass through a large number that still fits a double before one more
    // digit overflows it. In the third the comma makes the text unreadable as a number, and it
    // appears whole in the single value's box.
    const Case cases[] = {
        {"1e99", "1e999", {{Dlg::IDC_SINGLE, "1e999"}}, "T206011 T206005 1e999"},
        {"TRIANGULAR(1, 2, 3e99)",
         "TRIANGULAR(1, 2, 3e999)",
         {{Dlg::IDC_MIN, "1"}, {Dlg::IDC_MODE, "2"}, {Dlg::IDC_MAX, "3e999"}},
         "T206011 T206004 3e999"},
        {"12", "12,5", {{Dlg::IDC_SINGLE, "12,5"}}, "T206011 T206005 12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CParameter p = Named("Head");
        // Leaves real values behind, such as 1e99, for the failing parse to follow. If the dialog
        // showed these, the user would see a number other than the one typed.
        p.m_distribution.Parse(c.before);
        ASSERT_FALSE(p.m_distribution.Parse(c.typed));
        const INT_PTR result = Run(p, [&](ModalScript& script, ModalScript::DialogSteps& s) {
            s.Do([&](CDialog& d) {
                for (const auto& [id, text] : c.fields) EXPECT_EQ(Text(d, id), text) << id;
            });
            s.Ok();
            script.MessageBoxExactly(c.refused);
            s.Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); });
            s.Cancel();
        });
        EXPECT_EQ(result, IDCANCEL);
        // Cancel leaves the parameter as it came: still invalid, and still with the text as typed.
        EXPECT_FALSE(p.IsValid());
        EXPECT_EQ(p.GetText(), c.typed);
    }
}

TEST_F(DistributionDlgTest, OkCopiesTheWholeWorkingDistribution) {
    CParameter p = Named("Porosity");
    // The text breaks off after the first value, yet the type is taken from it: the steps type
    // into the triangular boxes without selecting a type.
    ASSERT_FALSE(p.m_distribution.Parse("TRIANGULAR(1,"));  // a failed parse leaves error bits
    // The limits have no box in the dialog, so they reach the parameter again only if OK carries
    // over more than the typed values. The values 1, 2 and 3 lie within them.
    p.m_distribution.m_lowerLimit = 0.5;
    p.m_distribution.m_upperLimit = 50;
    const INT_PTR result = Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        s.Type(Dlg::IDC_MIN, "1").Type(Dlg::IDC_MODE, "2").Type(Dlg::IDC_MAX, "3").Ok();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(p.IsValid());
    EXPECT_EQ(p.GetText(), "TRIANGULAR(1,2,3)");
    EXPECT_EQ(p.m_distribution.m_lowerLimit, 0.5);
    EXPECT_EQ(p.m_distribution.m_upperLimit, 50);
    EXPECT_EQ(p.m_distribution.m_errorBits, 0);
}

TEST(ParseNumberTest, ReadsOneNumberWithoutSpacesAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool read;
        double value;
        // The text as ParseNumber leaves it: it works on the string it is given, and "1 000" comes
        // back as "1000".
        const char* after;
    };
    // Empty and blank texts read as 0. Forms that strtod would take, such as 0x10, inf and nan,
    // are refused, and so are numbers too large for a double and, with 1e-999, one too small.
    const Case cases[] = {
        {"1 000", true, 1000, "1000"},  {" -2.5 ", true, -2.5, "-2.5"},
        {"1e3", true, 1000, "1e3"},     {"", true, 0, ""},
        {".5", true, 0.5, ".5"},        {"   ", true, 0, ""},
        {"12x", false, 0, "12x"},       {"1,5", false, 0, "1,5"},
        {"0x10", false, 0, "0x10"},     {"inf", false, 0, "inf"},
        {"nan", false, 0, "nan"},       {"1e400", false, 0, "1e400"},
        {"1e999", false, 0, "1e999"},   {"1e-999", false, 0, "1e-999"},
        {"-1e999", false, 0, "-1e999"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        // No case expects -1, so a call that reports success without setting the value is noticed.
        double v = -1;
        EXPECT_EQ(ParseNumber(text, v), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        }
        // Checked for refused texts too; they must come back unchanged, ready to be quoted in a
        // message.
        EXPECT_EQ(text.str(), c.after);
    }
}

TEST(DistributionPreviewTest, ShapesInClientCoordinates) {
    const CRect client(10, 20, 110, 80);  // L 10, R 110, B 80, W 100, H 60
    using P = std::vector<CPoint>;
    // The points go from the base up, across and down again. The bar is 10 wide around the middle,
    // x = 60, and 50 of the 60 high.
    EXPECT_EQ(PreviewPolygon(SINGLE, client), (P{{55, 80}, {55, 30}, {65, 30}, {65, 80}}));
    EXPECT_EQ(PreviewPolygon(UNDEFINED, client), PreviewPolygon(SINGLE, client));
    // The box leaves 15 of the 100 free at each side, and its top is at 80 - 0.4 * 60 = 56.
    EXPECT_EQ(PreviewPolygon(UNIFORM, client), (P{{25, 80}, {25, 56}, {95, 56}, {95, 80}}));
    EXPECT_EQ(PreviewPolygon(LOGUNIFORM, client), PreviewPolygon(UNIFORM, client));
    EXPECT_EQ(PreviewPolygon(TRIANGULAR, client), (P{{10, 80}, {60, 30}, {110, 80}}));
    EXPECT_EQ(PreviewPolygon(LOGTRIANGULAR, client), PreviewPolygon(TRIANGULAR, client));

    const P bell = PreviewPolygon(NORMAL, client);
    // Asserted, not expected, because the lines below index into the points.
    ASSERT_EQ(bell.size(), 50u);
    EXPECT_EQ(bell[0], CPoint(10, 79));   // u = -25: at the left edge, nearly on the base
    // Point 25 is u = 0. 80 - 47.87 is 32.13, which becomes 32.
    EXPECT_EQ(bell[25], CPoint(60, 32));  // the peak: 80 - 60 * 0.7979
    EXPECT_EQ(PreviewPolygon(LOGNORMAL, client), bell);

    const P bars = PreviewPolygon(POISSON, client);
    // 18 bars of four corners each. The loop checks the order within a bar: base left, top left,
    // top right, base right.
    ASSERT_EQ(bars.size(), 72u);
    for (size_t j = 0; j < 18; ++j) {
        EXPECT_EQ(bars[4 * j].y, 80);
        EXPECT_EQ(bars[4 * j + 1].x, bars[4 * j].x);
        EXPECT_EQ(bars[4 * j + 2].y, bars[4 * j + 1].y);
        EXPECT_EQ(bars[4 * j + 3], CPoint(bars[4 * j + 2].x, 80));
    }
    // The value is 10 + 100 * 0.1528 = 25.28, truncated to 25.
    EXPECT_EQ(bars[0].x, 25);  // a = -25: 10 + 100 (0.5 - 25/72)
    EXPECT_EQ(PreviewPolygon(BINOMIAL, client), bars);

    const P decay = PreviewPolygon(EXPONENTIAL, client);
    ASSERT_EQ(decay.size(), 50u);
    EXPECT_EQ(decay[0], CPoint(10, 20));
    // 700 / 49 is 14, so the point is at x = 24.
    EXPECT_EQ(decay[7], CPoint(10 + 700 / 49, 57));  // 80 - H exp(-1) = 57.93, truncated
    // The last two points are not on the curve: they are the right and left corners of the base,
    // which close the area under it.
    EXPECT_EQ(decay[48], CPoint(110, 80));
    EXPECT_EQ(decay[49], CPoint(10, 80));
    EXPECT_EQ(PreviewPolygon(BOOLEAN, client), decay);
    EXPECT_EQ(PreviewPolygon(static_cast<DistributionType>(-3), client), PreviewPolygon(UNDEFINED, client))
        << "a value that is no type draws as no type";
}

TEST_F(DistributionDlgTest, ThePreviewDrawsTheShapeOnWhite) {
    CParameter p = Named("x");
    ASSERT_TRUE(p.m_distribution.Parse("TRIANGULAR(1,2,3)"));
    Run(p, [](ModalScript&, ModalScript::DialogSteps& s) {
        auto pixels = [](CDialog& dialog, std::function<void(const QImage&, const CRect&)> check) {
            Dlg& d = static_cast<Dlg&>(dialog);
            // Delivers pending events first, so that the window has settled before UpdateWindow
            // paints it and the surface is read.
            QCoreApplication::processEvents();
            d.m_preview.UpdateWindow();
            CWindowSurface* surface = WindowSurfaceOf(d.m_preview.m_hWnd);
            ASSERT_NE(surface, nullptr);
            CRect client;
            d.m_preview.GetClientRect(&client);
            // The probes below use a fixed distance of 3 pixels from the edges, which needs a
            // window of some size to mean anything.
            ASSERT_GT(client.Width(), 20);
            check(surface->Image(), client);
        };
        const QColor green(0, 100, 0), white(255, 255, 255);
        // The captures are by value because this step runs inside DoModal, when the callback that
        // owns pixels and the colours has already returned.
        s.Do([=](CDialog& d) {
            pixels(d, [=](const QImage& image, const CRect& c) {
                EXPECT_EQ(image.pixelColor(c.Width() / 2, c.Height() - 3), green) << "inside the triangle";
                EXPECT_EQ(image.pixelColor(3, 3), white) << "above its left flank";
            });
        });
        s.Select(Dlg::IDC_TYPE, 1);  // Uniform: a box up to 0.4 of the height
        s.Do([=](CDialog& d) {
            pixels(d, [=](const QImage& image, const CRect& c) {
                // A quarter of the way down is three quarters of the height up. The triangle's tip
                // reaches above that and the uniform box does not, so white here proves that the
                // preview was redrawn.
                EXPECT_EQ(image.pixelColor(c.Width() / 2, c.Height() / 4), white) << "the triangle's tip is gone";
                // A fifth of the width lies just inside the box, which begins at 15 percent.
                EXPECT_EQ(image.pixelColor(c.Width() / 5, c.Height() - 3), green);
            });
        });
        s.Cancel();
    });
}

}  // namespace
