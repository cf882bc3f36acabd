/*
 * Turns the executable's arguments into a CommandLine value in one pass from left to right, and
 * builds the help and version texts. Parse writes an option into the caller's object as soon as it
 * meets it, so after a failure the earlier options are already applied and the object should be
 * used only when the result is true. Settings of the game itself land in the nested app settings,
 * the others in the struct's own fields. Clock, culture and platform are kept as plain text here,
 * with no check of their content.
 */
#include "app/runner/CommandLine.h"

#include <cstdlib>

// The folder defaults go in first so that --assets and --data-dir can replace them. The loop
// treats the very first element as an option, so the program's name must not be part of the
// arguments. A value option given twice keeps the later value.
bool CommandLine::Parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    out.app.assetsDirectory = GameApp::DefaultAssetsDirectory();
    out.app.dataDirectory = GameApp::DefaultDataDirectory();
    // Joins the arguments with single spaces: --seed and 7 become "--seed 7". No quotes are added,
    // so an argument that contains a space cannot be told from two. The text is appended to what
    // the object already holds, which is why Parse expects a fresh one.
    for (const std::string& argument : arguments) {
        out.app.commandLine += (out.app.commandLine.empty() ? "" : " ") + argument;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read the value as an option of its own. The next argument is taken whatever it looks
        // like: a value that starts with a dash is accepted too. At the end of the list it sets
        // the error, and the caller just returns false.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--version") {
            out.version = true;
        } else if (option == "--link-opener") {
            if (!value(text)) {
                return false;
            }
            // The field is an optional, so assigning an empty text still marks it as set. That
            // keeps an explicit "" apart from the option being absent.
            out.linkOpener = text;
        } else if (option == "--script") {
            if (!value(out.script)) {
                return false;
            }
        } else if (option == "--data-dir") {
            if (!value(text)) {
                return false;
            }
            out.app.dataDirectory = text;
            // The directory already holds a default at this point, so its value alone cannot show
            // whether the user chose it; this flag can.
            out.dataDirectoryGiven = true;
        } else if (option == "--assets") {
            if (!value(text)) {
                return false;
            }
            out.app.assetsDirectory = text;
        } else if (option == "--seed") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            // The number is good only if parsing stopped at the end of the text: 12x stops at the
            // x and is refused. An empty text also stops at its end, hence the separate test for
            // it.
            out.app.seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0') {
                error = "--seed takes a whole number";
                return false;
            }
        } else if (option == "--dt") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            out.app.frameStep = std::strtod(text.c_str(), &end);
            // The range is written as a negated "inside" test because strtod also reads nan, and
            // comparisons with NaN are false; testing for "outside" would let it through. 0.25
            // itself passes, 0 does not.
            if (text.empty() || *end != '\0' || !(out.app.frameStep > 0 && out.app.frameStep <= 0.25)) {
                error = "--dt takes a frame step in seconds, above 0 and at most 0.25";
                return false;
            }
        } else if (option == "--scene") {
            if (!value(out.app.firstScene)) {
                return false;
            }
        } else if (option == "--clock") {
            if (!value(out.clock)) {
                return false;
            }
        } else if (option == "--culture") {
            if (!value(out.culture)) {
                return false;
            }
        } else if (option == "--platform") {
            if (!value(out.platform)) {
                return false;
            }
        } else if (option == "--sdk-config") {
            if (!value(text)) {
                return false;
            }
            out.app.sdkConfig = text;
        } else if (option == "--size") {
            if (!value(out.size)) {
                return false;
            }
            // The typed text stays in size while the numbers go to width and height: 1280x720
            // gives 1280 and 720.
            if (!ParseSize(out.size, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720";
                return false;
            }
        } else if (option == "--window") {
            out.window = true;
        } else if (option == "--fullscreen") {
            // Fullscreen implies a window, so --fullscreen together with --headless ends in the
            // conflict error below even when --window was not typed.
            out.window = true;
            out.fullscreen = true;
        } else if (option == "--offline") {
            out.offline = true;
        } else if (option == "--log-always") {
            out.logAlways = true;
        } else if (out.script.empty() && out.headless && option[0] != '-') {
            // A bare word counts as the script only after --headless has been read and while no
            // script is set. So "--headless run.txt" works, while "run.txt --headless" stops at
            // run.txt as an unknown option, and so does a second bare word.
            out.script = option;
        } else {
            error = "unknown option " + option + " (see --help)";
            return false;
        }
    }
    // Tested after the loop so that the order of the two options does not matter. With neither
    // given both flags stay false, and the caller has to treat that as the window default.
    if (out.window && out.headless) {
        error = "--window and --headless exclude each other";
        return false;
    }
    return true;
}

// Splits at the first x and demands digits up to the end of both halves, so 1x2x3 fails because
// the second half, 2x3, stops at its x.
bool CommandLine::ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    // Refuses a missing x, a missing width as in x720 and a missing height as in 1280x. Past this
    // point neither half is empty, so the end pointers alone show whether a half was read
    // completely.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    const std::string w = text.substr(0, x);
    const std::string h = text.substr(x + 1);
    char* endW = nullptr;
    char* endH = nullptr;
    const long pw = std::strtol(w.c_str(), &endW, 10);
    const long ph = std::strtol(h.c_str(), &endH, 10);
    // A number too large for long comes back from strtol as the largest long, so the upper limit
    // catches it as well.
    if (*endW != '\0' || *endH != '\0' || w[0] == '-' || h[0] == '-' || pw < 1 || ph < 1 || pw > 8192 ||
        ph > 8192) {
        return false;
    }
    // The outputs are written only after both halves have passed, so a refused text leaves the
    // caller's width and height as they were. The limit of 8192 makes the casts lossless.
    width = static_cast<int>(pw);
    height = static_cast<int>(ph);
    return true;
}

// Also the first line of the help text, so both options show the same version.
std::string CommandLine::VersionLine() {
    return "sandline " + std::string(GameApp::Version());
}

// The text is cut in two so that the default assets folder can be put in when the program runs; it
// comes from the same call Parse uses, so the help shows the real default. The option list is
// written by hand: an option added to Parse needs its line here too. Inside the raw strings a
// closing parenthesis followed directly by a double quote would end the text early.
std::string CommandLine::Usage() {
    return VersionLine() + R"(

Usage: sandline [options]
       sandline --headless [--script] FILE|- [options]

Starts the game in a window, or with --headless runs it without one from a scenario script
(see docs/scenarios.md).

Options:
  --window             open the game in a window (the default without --headless)
  --fullscreen         open the window fullscreen for this start (F11 toggles it and is remembered)
  --headless           run without a window, driven by a scenario script
  --script FILE        the scenario script; - reads standard input
  --data-dir DIR       where the game keeps its data (default: ~/.local/share/sandline in the
                       window; a fresh folder under the temp folder for a headless run)
  --assets DIR         the assets folder (default: )" +
           GameApp::DefaultAssetsDirectory().string() + R"()
  --link-opener PROG   the program the window opens web links with (default: the one in
                       assets/config/desktop.json, xdg-open); "" only records links
  --scene NAME         open this scene first
  --seed N             seed of the game's random numbers (default 1)
  --dt SECONDS         frame step of a headless run (default 0.016667)
  --clock ISO8601      the device's UTC clock at launch, e.g. 2026-12-22T10:00:00Z
  --culture NAME       the device's regional format: en-US (default), en-GB, de-DE, invariant
  --platform NAME      android, ios or desktop (default)
  --offline            the device starts without internet
  --sdk-config FILE    behaviour of the stand-in SDKs (ads, consent, analytics)
  --size WxH           the headless screen from the start (layout, aspect rules, camera) and
                       the picture size of screenshots (default 1280x720); the window's size
                       for this start (default: the size it had last time, kept in
                       ~/.config/sandline/window.json)
  --log-always         keep log output on even after the game switches it off (diagnosis only)
  --version            the game's version
  --help               this text

Scenario commands (one a line, # comments, "quoted texts" with \" \\ \n escapes):
  frames N | wait S | wait-until CONDITION [within S]
  click REF [DX DY] | call REF.Operation [ARG] | call Type.StaticOperation [ARG]
  set REF.member VALUE | destroy REF | trigger enter|exit REF TAG
  drive THROTTLE STEER [BRAKE [HANDBRAKE]] | autopilot on|off | key NAME | pointer X Y
  online on|off | clock ISO8601|+S|-S | culture NAME | platform NAME | pref KEY VALUE
  ads KEY=VALUE ... | mark REF.member | restart | quit
  expect scene NAME | expect active REF | expect inactive REF | expect gone REF
  expect text REF "TEXT" | expect value REF.member [OP] VALUE | expect pref KEY [OP] VALUE|absent
  expect change REF.member [OP] N | expect timescale V | expect volume V
  expect log "TEXT" | expect no-log "TEXT" | expect logs "TEXT" N
  expect link "URL" | expect no-link | expect hold S CONDITION
  expect event NAME [VALUE] | expect events NAME N | expect no-event NAME
  expect progression LEVEL start|complete|fail | events clear
  expect ad request|loaded|show|failed-show|clicked banner|interstitial|rewarded|appopen [N]
  expect mediation N "TEXT" | expect consent unknown|required|not-required|obtained
  print REF[.member] | dump [REF] | screenshot FILE [WxH]
OP: = != < <= > >= (numbers; = and != also texts)
ads KEYS: adapters=ready|none|mixed init=S fill[.banner|.interstitial|.rewarded|.appopen]=yes|no|error
  latency=S show=ok|fail close=S reward=yes|no rewardedLength=S consent=not-required|required|obtained
  form=accept|dismiss|error update=ok|error formDelay=S updateDelay=S dependencies=available|missing
  checkDelay=S
REF: Type | Type.staticField | @/Root/Child | REF.member | REF[i]
Exit codes: 0 every check held, 1 a check failed, 2 a script or scene error.
)";
}
