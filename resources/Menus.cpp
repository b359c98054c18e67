// Main menu 129. The texts are replaced from the language file at start-up; the states are those
// of a program without results.
#include "Menu.h"
#include "Resources.h"

void RegisterMainMenu() {
    using namespace menu;
    RegisterMenuResource(IDR_MAINFRAME, {
        Popup("&File", {
            Item("&New...", 57600),
            Item("&Open...", 57601),
            Item("&Save", 57603, MF_GRAYED),
            Item("Save &As...", 57604),
            Separator(),
            Item("Save &Results...", 32773, MF_GRAYED),
            Item("&Load Results...", 32774),
            Separator(),
            Item("P&rint Setup...", 57606),
            Popup("&Print", {
                Item("Print &Model", 32775),
                Item("Print &Results", 32776, MF_GRAYED),
            }),
            Separator(),
            Item("Recent File", 57616, MF_GRAYED),
            Separator(),
            Item("E&xit", 57665),
        }),
        Popup("&Edit", {
            Item("&Undo Drag", 57643, MF_GRAYED),
            Separator(),
            Item("&Resize Perimeter...", 32777),
            Separator(),
            Item("&Language...", 32836),
        }),
        Popup("&View", {
            Item("View &Justification...", 32778),
            Separator(),
            Popup("&Zoom", {
                Item("Zoom &In", 32779),
                Item("Zoom &Out", 32780),
            }),
            Popup("&Grid", {
                Item("&Show", 32781),
                Item("S&nap", 32782),
                Item("&Align Scale", 32783),
            }),
        }),
        Popup("&Phase", {
            Item("&New Phase...", 32784),
            Item("&Edit Phase...", 32785),
            Item("&Delete Phase...", 32786),
            Separator(),
            Item("&Locate Phase...", 32787),
        }),
        Popup("&Receptor", {
            Item("&Edit Receptor Point...", 32788),
            Item("&Locate Receptor Point...", 32789),
        }),
        Popup("&Simulate", {
            Item("Calculate &Head", 32832),
            Item("Calculate H&ydraulics", 32833),
            Item("&Run", 32790),
            Separator(),
            Item("Contaminant Concentration &Plumes...", 32791),
            Item("Plume &Legend...", 32792, MF_GRAYED),
            Item("Re&draw Plume", 32793, MF_GRAYED),
        }),
        {"&Results", 0, MF_POPUP | MF_GRAYED, {
            Popup("&Contaminant Concentrations", {
                Item("&Source", 32794),
                Item("Base of &Liner", 32798),
                Item("Base of &Unsaturated Zone", 32795),
                Item("Base of &Vertical Pathway", 32796),
                Item("&Compliance Point", 32797),
            }),
            Popup("&Hydraulics", {
                Item("&Maximum Head", 32806),
                Item("&Head on EBS", 32802),
                Item("&Leakage through EBS", 32803),
                Item("&Dilution", 32804),
                Item("Leakage and &Flow", 32805),
                Item("&Treatment Flow", 32807),
                Item("&Breakout", 32808),
            }),
            Popup("&Time", {
                Item("&Unsaturated Zone", 32799),
                Item("&Saturated Zone", 32835),
            }),
            Item("&Statistics...", 32809),
            Popup("&Export", {
                Item("&Leakage Volumes...", 32811),
                Item("Concentration at &Liner...", 32812),
                Item("Concentration in &Unsaturated Zone...", 32813),
                Item("Concentration in &Vertical Pathway...", 32814),
            }),
        }},
        Popup("&Options", {
            Item("&Project Info...", 32815),
            Item("Choose &Time Slices...", 32816),
            Item("&Preferences...", 32817),
        }),
        Popup("&Window", {
            Item("&Plan View", 32818),
            Item("&Source View", 32819),
        }),
        Popup("&Help", {
            Item("&Contents", 57666),
            Item("&Search for Help On...", 57667),
            Separator(),
            Item("&About Kelmora...", 57664),
        }),
    });
}
