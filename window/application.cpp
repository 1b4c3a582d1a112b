#include "window/application.h"

#include "assets/fonts/face_resources.h"
#include "window/classic_look.h"
#include "window/screen_readers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace window {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

} // namespace

Program::Program(char* programPath)
    : arguments_{programPath, nullptr}
{
    // Before the platform preference, so that the line names only the user's.
    MissingDisplayReport missingDisplay(programPath);
    PreferX11BesideWayland();
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
    missingDisplay.Opened();
    QApplication::setApplicationVersion(QStringLiteral(APP_DISPLAY_VERSION));
    // Wayland desktops find the desktop entry and its icon through this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(APP_ID));
    PrepareApplication();
}

Program::~Program() = default;

struct MissingDisplayReport::State {
    std::string programName;
    std::string chosenPlatform; // the user's, before the program adds its own preference
    QtMessageHandler previous = nullptr;
    // Qt may report from a thread of its own while it opens the display.
    std::mutex lock;
    std::vector<HeldMessage> held;
};

namespace {

using DisplayReportState = MissingDisplayReport::State;

// A message handler is a plain function: it finds the armed report here.
DisplayReportState*& displayReport()
{
    static DisplayReportState* state = nullptr;
    return state;
}

std::string described(const char* variable)
{
    const char* const value = std::getenv(variable);
    if (!value || !*value)
        return std::string(variable) + " (not set)";
    return std::string(variable) + " (now \"" + value + "\")";
}

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayReportState* const state = displayReport();
    if (type != QtFatalMsg) {
        const std::lock_guard<std::mutex> guard(state->lock);
        state->held.push_back({type, context.file ? context.file : "", context.line,
                               context.function ? context.function : "", context.category ? context.category : "",
                               text});
        return;
    }
    std::string line = state->programName + ": no display could be opened; set " + described("DISPLAY")
                       + " to a running X server's display, or " + described("WAYLAND_DISPLAY")
                       + " to a Wayland compositor's socket";
    if (!state->chosenPlatform.empty())
        line += " (the platform is chosen by QT_QPA_PLATFORM, now \"" + state->chosenPlatform + "\")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Not Qt's abort: a display that is not there is no crash.
    _exit(1);
}

} // namespace

MissingDisplayReport::MissingDisplayReport(const char* programPath)
    : state_(std::make_unique<State>())
{
    const std::string path = programPath ? programPath : "";
    state_->programName = path.substr(path.find_last_of('/') + 1);
    if (const char* const platform = std::getenv("QT_QPA_PLATFORM"))
        state_->chosenPlatform = platform;
    displayReport() = state_.get();
    state_->previous = qInstallMessageHandler(holdOrReport);
}

MissingDisplayReport::~MissingDisplayReport()
{
    Opened();
}

void MissingDisplayReport::Opened()
{
    if (displayReport() != state_.get())
        return;
    qInstallMessageHandler(state_->previous);
    displayReport() = nullptr;
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> guard(state_->lock);
        held.swap(state_->held);
    }
    for (const HeldMessage& each : held) {
        const QMessageLogContext context(each.file.empty() ? nullptr : each.file.c_str(), each.line,
                                         each.function.empty() ? nullptr : each.function.c_str(),
                                         each.category.empty() ? nullptr : each.category.c_str());
        state_->previous(each.type, context, each.text);
    }
}

void PreferX11BesideWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland"))
        return;
    // Qt's own list syntax: the first platform that opens is taken.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {
// The family of both embedded faces.
const QString ShippedFamily = QStringLiteral("Liberation Sans");
} // namespace

void PrepareApplication()
{
    InstallScreenReaderSupport();
    // The stored sizes were made for this style's indicators and margins.
    QApplication::setStyle(NewClassicStyle());
    UseLightPaletteOnDarkDesktop();
    // The machine's faces first: a carried face added afterwards takes the
    // place of any face of the same name and style the machine has (its own
    // Liberation Sans, of another version), while one added before the list
    // is read may lose it to such a face.
    (void)QFontDatabase::families();
    for (const QString& path : assets::facePaths()) {
        // Read in place: the resource is stored uncompressed and lives as long as the program.
        const QResource face(path);
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size()));
        if (!QFontDatabase::applicationFontFamilies(id).contains(ShippedFamily))
            qWarning("The face %s could not be loaded: the window's texts may not fit their controls.",
                     qPrintable(path));
    }
}

QFont ShippedFont(int pixelSize, bool bold)
{
    QFont font(ShippedFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // The same advances on every machine, whatever hinting the desktop chose.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Every property counts as set, so the controls inherit all of them and no
    // font that the desktop gives a kind of control can replace one of them.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace window
