#pragma once
// A print job of a report on the recording device context: 600 dots per inch on 4800 x 6600
// dots, so the body font is 80 dots high and 40 wide, a line 120 dots, the small font 48 high
// and 24 wide, and a page has 51 lines.
#include <string>
#include <vector>

#include "base/PrintInfo.h"
#include "base/RecordingDC.h"
#include "model/LandfillModel.h"
#include "results/PrintedReports.h"
#include "results/ReportPrinter.h"

inline constexpr int kBodyChar = 40;
inline constexpr int kLine = 120;
inline constexpr int kSmallHeight = 48;
inline constexpr int kSmallChar = 24;
inline constexpr int kPageWidth = 4800;
inline constexpr int kPageHeight = 6600;
inline constexpr int kLeft = 8 * kBodyChar;

struct ReportJob {
    explicit ReportJob(CLandfillModel& m, bool preview = true, int vertRes = kPageHeight)
        : model(m), dc(kPageWidth, vertRes, 600), printer(m, ChoosePrintedReport) {
        info.m_bPreview = preview;
        pages = printer.BeginJob(&dc, preview);
        info.SetMaxPage(static_cast<unsigned>(pages));
    }
    // The text records of page n, drawn afresh.
    std::vector<DrawRecord> Page(int n) {
        dc.Clear();
        dc.StartPage();
        info.m_nCurPage = static_cast<unsigned>(n);
        printer.PrintPage(&dc, &info);
        dc.EndPage();
        return dc.Texts(1);
    }
    // The body of page n as lines: the texts of each line in the body font, joined by blanks
    // in the order drawn, blank texts left out.
    std::vector<std::string> Body(int n) {
        std::vector<std::string> lines;
        int y = -1;
        for (const DrawRecord& r : Page(n)) {
            if (r.font.lfHeight == kSmallHeight || r.text == " ") continue;
            if (r.rect.top != y || lines.empty()) {
                lines.push_back(r.text);
                y = r.rect.top;
            } else {
                lines.back() += " " + r.text;
            }
        }
        return lines;
    }
    // Every page's body, one after the other.
    std::vector<std::string> AllBodies() {
        std::vector<std::string> all;
        for (int n = 1; n <= pages; ++n) {
            std::vector<std::string> b = Body(n);
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }

    CLandfillModel& model;
    CRecordingDC dc;
    CReportPrinter printer;
    CPrintInfo info;
    int pages = 0;
};
