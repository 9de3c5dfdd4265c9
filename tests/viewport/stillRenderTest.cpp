// Still render export: files that decode to the asked size, the clamped sizes, the camera and
// viewport sources, the camera-frame crop, clean failures (a message, no file) and the render
// settings commands with their status texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chrome/modalDialog.h"
#include "platform/dialogs.h"
#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "platform/testing.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/applicationReset.h"
#include "tests/support/fileBytes.h"
#include "tests/support/unprivilegedRun.h"
#include "viewport/stillRender.h"
#include "viewportFixtures.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Reads the pixel at (x, y) from a row-major image whose rows are width pixels long, so (10, 108)
// in a 384-wide image is entry 108 * 384 + 10 = 41482. It unpacks red from bits 16–23, green from
// 8–15 and blue from 0–7, and drops the top byte. There is no bounds check, so callers pass
// coordinates inside the image.
ColorRef pixelOf(const PixelImage& image, int x, int y) {
    const std::uint32_t v = image.pixels[static_cast<std::size_t>(y) * image.width + x];
    return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Each still render case starts from a reset platform, a reset application state and a new
// project. It also gets its own empty folder, which is removed again afterwards.
class StillRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatformForTest();
        resetApplicationState();
        newProject();  // the cube, the active camera looking at it, a light
        // The process id in the folder name keeps concurrent runs apart. remove_all clears
        // anything a previous run with the same id left behind, before the folder is recreated
        // empty.
        folder = fs::temp_directory_path() / ("brimholt-still-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        // Owner permissions are added back first, because one case locks a subfolder to 0555 and
        // its entries could not be removed otherwise. The error_code overloads keep teardown from
        // throwing if the folder is already gone.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder, error);
        resetPlatformForTest();
        resetApplicationState();
    }
    RenderSettings& settings() { return appState.project.scene.renderSettings; }
    // Dereferences the lookup without a check, so this is only valid while activeCameraId names an
    // existing object.
    SceneObject& camera() { return *findObjectById(appState.project.scene.activeCameraId); }

    // The still as pixels; empty when it failed.
    PixelImage render(int w, int h, bool throughCamera, bool crop) {
        std::wstring error;
        // Calls the renderer directly, skipping the file dialog and the writing step. A failed
        // render leaves the image default-constructed, and the bitmap is released once its pixels
        // have been copied.
        const BitmapHandle bitmap = renderStillBitmap(w, h, throughCamera, crop, error);
        PixelImage image;
        if (bitmap) readBitmapPixels(bitmap, image);
        deleteObject(bitmap);
        return image;
    }

    fs::path folder;
};

// Format 0 yields PNG and 1 yields JPEG, as the status texts show. With throughCamera left empty,
// the source comes from settings().source, here Viewport. The third case forces the active camera
// instead.
TEST_F(StillRenderTest, ExportWritesAFileOfTheAskedSize) {
    const struct {
        std::int32_t format;
        std::optional<bool> throughCamera;
        const char* name;
        const wchar_t* status;
    } cases[] = {
        {0, std::nullopt, "settings.png", L"\u25CF  Render exported PNG 320x200 from viewport"},
        {1, std::nullopt, "settings.jpg", L"\u25CF  Render exported JPEG 320x200 from viewport"},
        {0, true, "camera.png", L"\u25CF  Render exported PNG 320x200 from active camera"},
    };
    // The source and size are set once and shared by all three cases, so every file must come out
    // 320x200.
    settings().source = L"Viewport";
    settings().outputWidth = 320;
    settings().outputHeight = 200;
    for (const auto& c : cases) {
        const fs::path path = folder / c.name;
        // The save prompt is scripted to answer OK with this path before each export, so the
        // command writes straight to it.
        scriptFileDialogAnswer({true, path.wstring()});
        exportStillRender(c.format, c.throughCamera);
        EXPECT_EQ(appState.statusText, c.status) << c.name;
        // renderStatus is the status text without its first three characters: the bullet and the
        // two spaces.
        EXPECT_EQ(appState.renderStatus, std::wstring(c.status).substr(3)) << c.name;
        const ImageReadResult read = readImageFile(path.wstring());
        ASSERT_TRUE(succeeded(read)) << c.name;
        EXPECT_EQ(read.image.width, 320) << c.name;
        EXPECT_EQ(read.image.height, 200) << c.name;
        // Every pixel's top byte must be 0xFF, so the written image is fully opaque in both
        // formats.
        const bool opaque = std::all_of(read.image.pixels.begin(), read.image.pixels.end(),
                                        [](std::uint32_t p) { return (p >> 24) == 0xFF; });
        EXPECT_TRUE(opaque) << c.name;
    }
    // Exactly the three chosen files exist, so no temporary or extra file was left. No message box
    // appeared, and exporting did not mark the project unsaved.
    EXPECT_EQ(countFolderEntries(folder), 3u);
    EXPECT_TRUE(messageBoxRecords().empty());
    EXPECT_FALSE(appState.dirty);
}

// Each side is clamped on its own, with both limits inclusive. 10 rises to 64, 5000 falls to 4096
// and 63 rises to 64, while 65 and 4096 pass unchanged.
TEST_F(StillRenderTest, SidesAreClampedTo64Through4096) {
    const struct {
        int w, h, expectedW, expectedH;
    } cases[] = {{10, 5000, 64, 4096}, {4096, 4096, 4096, 4096}, {65, 63, 65, 64}};
    for (const auto& c : cases) {
        const PixelImage image = render(c.w, c.h, false, false);
        EXPECT_EQ(image.width, c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(image.height, c.expectedH) << c.w << "x" << c.h;
    }
}

// Both renders use the Viewport source, so turning on cameraView must not change a single pixel.
// Rendering does not switch cameraView back off. Only the camera source gives a different picture.
TEST_F(StillRenderTest, ViewportSourceShowsTheOrbitViewAlsoInCameraView) {
    const PixelImage orbit = render(200, 120, false, false);
    appState.cameraView = true;
    const PixelImage duringCameraView = render(200, 120, false, false);
    EXPECT_TRUE(appState.cameraView);
    EXPECT_EQ(duringCameraView.pixels, orbit.pixels);
    EXPECT_NE(render(200, 120, true, false).pixels, orbit.pixels);
}

TEST_F(StillRenderTest, CropFillsThePictureWithTheCameraFrameAndRestoresTheAspect) {
    // A square camera frame inside a 16:9 still is what makes side bars appear when the crop is
    // off.
    camera().camera.aspect = 1.0;
    // Without the crop a square frame in a 16:9 still leaves bars at the sides.
    const PixelImage letterboxed = render(384, 216, true, false);
    // x = 10 on the middle row falls in the left bar, which has the bar colour rgb(9, 12, 17).
    // With the crop on, the same pixel shows the scene instead.
    EXPECT_EQ(pixelOf(letterboxed, 10, 108), rgb(9, 12, 17));
    const PixelImage cropped = render(384, 216, true, true);
    EXPECT_NE(pixelOf(cropped, 10, 108), rgb(9, 12, 17));
    // The cropped render restores the camera's aspect to 1.0 and leaves cameraView off.
    EXPECT_EQ(camera().camera.aspect, 1.0);
    EXPECT_FALSE(appState.cameraView);
}

// Both cases, an emptied camera id and an id naming a non-camera object, end in the same message.
// Each produces one error box, a status text that is the bullet plus renderStatus, and an empty
// folder.
TEST_F(StillRenderTest, FailuresSayWhyAndWriteNothing) {
    const struct {
        const char* what;
        void (*setUp)();
        const char* path;  // within the test folder
        const wchar_t* reason;
    } cases[] = {
        {"no active camera", [] { appState.project.scene.activeCameraId.clear(); }, "a.png",
         L"No active camera is available. Add or select a camera, then use Ctrl+0 to set it active."},
        {"the active camera id names a light", [] { appState.project.scene.activeCameraId = L"obj-3"; }, "b.png",
         L"No active camera is available. Add or select a camera, then use Ctrl+0 to set it active."},
    };
    settings().source = L"Camera";
    for (const auto& c : cases) {
        // This resets the platform between cases, so each case sees only its own message box and
        // its own scripted dialog answer.
        resetPlatformForTest();
        const std::wstring activeCamera = appState.project.scene.activeCameraId;
        c.setUp();
        scriptFileDialogAnswer({true, (folder / c.path).wstring()});
        exportStillRender(0, std::nullopt);
        ASSERT_EQ(messageBoxRecords().size(), 1u) << c.what;
        EXPECT_EQ(messageBoxRecords()[0].caption, L"Render Export Failed") << c.what;
        EXPECT_EQ(messageBoxRecords()[0].text, c.reason) << c.what;
        EXPECT_EQ(messageBoxRecords()[0].type, MB_OK | MB_ICONERROR) << c.what;
        EXPECT_EQ(appState.renderStatus, L"Render failed: " + std::wstring(c.reason)) << c.what;
        EXPECT_EQ(appState.statusText, L"\u25CF  Render failed: " + std::wstring(c.reason)) << c.what;
        EXPECT_EQ(countFolderEntries(folder), 0u) << c.what;
        // The saved id is restored so the next case starts with a working active camera.
        appState.project.scene.activeCameraId = activeCamera;
    }

    // A cancelled prompt ends the command without a word.
    resetPlatformForTest();
    // A cancelled prompt leaves this marker text untouched and shows no box, so the command
    // returned silently.
    appState.statusText = L"before";
    scriptFileDialogAnswer({false, L""});
    exportStillRender(1, false);
    EXPECT_TRUE(messageBoxRecords().empty());
    EXPECT_EQ(appState.statusText, L"before");
}

// The locked subfolder allows reading and listing but not writing. A privileged user could still
// write into it, so the export runs as an unprivileged user. runUnprivileged gives no value when
// no such user exists, and the check is then skipped. Otherwise the lambda's boolean is the
// verdict.
TEST_F(StillRenderTest, ReadOnlyFolderGetsAMessageAndNoPartialFile) {
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms(0555));
    const std::wstring reason = L"GDI+ failed to write the image file.";
    const std::optional<bool> held = runUnprivileged([&] {
        scriptFileDialogAnswer({true, (locked / "still.png").wstring()});
        exportStillRender(0, false);
        const auto& boxes = messageBoxRecords();
        return boxes.size() == 1 && boxes[0].caption == L"Render Export Failed" && boxes[0].text == reason &&
               appState.statusText == L"\u25CF  Render failed: " + reason && countFolderEntries(locked) == 0;
    });
    if (!held) GTEST_SKIP() << "no unprivileged user to run the check as";
    EXPECT_TRUE(*held);
}

// A still replaces an existing file as a save does: never one marked read-only (the message, the
// old bytes kept), keeping a private file's permission bits, and through a link into the file it
// names, the link left in place.
TEST_F(StillRenderTest, ExportOverExistingFilesKeepsWhatTheUserSetOnThem) {
    // The read-only file is answered Yes at the overwrite confirmation. The write still fails with
    // the export error, and the file keeps its old "old" bytes.
    settings().source = L"Viewport";
    settings().outputWidth = 64;
    settings().outputHeight = 64;
    writeFileBytes(folder / "read-only.png", "old");
    fs::permissions(folder / "read-only.png", fs::perms(0444));
    scriptFileDialogAnswer({true, (folder / "read-only.png").wstring()});
    scriptMessageBoxAnswer(IDYES);  // replace it
    exportStillRender(0, std::nullopt);
    ASSERT_EQ(messageBoxRecords().size(), 2u);
    EXPECT_EQ(messageBoxRecords()[0].caption, L"Confirm Save As");
    EXPECT_EQ(messageBoxRecords()[1].caption, L"Render Export Failed");
    EXPECT_EQ(messageBoxRecords()[1].text, L"GDI+ failed to write the image file.");
    EXPECT_EQ(readFileBytes(folder / "read-only.png"), "old");

    // A private 0600 file and a relative link to it are overwritten in turn. Each time,
    // private.png must decode as an image and keep mode 0600, and the link must stay a link. The
    // folder ends with exactly read-only.png, private.png and link.png.
    writeFileBytes(folder / "private.png", "old");
    fs::permissions(folder / "private.png", fs::perms(0600));
    fs::create_symlink("private.png", folder / "link.png");
    for (const char* name : {"private.png", "link.png"}) {
        resetPlatformForTest();
        scriptFileDialogAnswer({true, (folder / name).wstring()});
        scriptMessageBoxAnswer(IDYES);
        exportStillRender(0, std::nullopt);
        ASSERT_EQ(messageBoxRecords().size(), 1u) << name;
        EXPECT_EQ(messageBoxRecords()[0].caption, L"Confirm Save As") << name;
        EXPECT_TRUE(succeeded(readImageFile((folder / "private.png").wstring()))) << name;
        EXPECT_EQ(fs::status(folder / "private.png").permissions(), fs::perms(0600)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.png")));
    EXPECT_EQ(countFolderEntries(folder), 3u);  // no temporary file is left
}

// Each case clears dirty first, so it shows whether that one command marked the project unsaved.
// An unrecognised name like "Anything" counts as the already-set Active Camera source and changes
// nothing. A 0 x 0 size with no viewport falls to 64 x 64 but reports its label. 5000 x 1080 with
// no label clamps and reports the numbers. None of these commands pushes an undo step.
TEST_F(StillRenderTest, SettingsCommandsReportAndMarkUnsaved) {
    settings().source = L"ActiveCamera";
    settings().cropCameraFrame = false;
    const struct {
        const char* what;
        void (*command)();
        const wchar_t* status;
        bool dirty;
    } cases[] = {
        {"an ActiveCamera source becomes Camera", [] { setRenderSource(L"Camera"); },
         L"\u25CF  Render source: Active Camera", true},
        {"again: unchanged", [] { setRenderSource(L"Anything"); }, L"\u25CF  Render source already set to Active Camera",
         false},
        {"viewport", [] { setRenderSource(L"Viewport"); }, L"\u25CF  Render source: Viewport", true},
        {"size from the absent viewport", [] { setRenderOutputSize(0, 0, L"current viewport"); },
         L"\u25CF  Render output size: current viewport", true},
        {"size without a label", [] { setRenderOutputSize(5000, 1080, L""); },
         L"\u25CF  Render output size: 4096 x 1080", true},
        {"crop on", toggleCameraFrameCrop, L"\u25CF  Camera-frame crop enabled", true},
        {"crop off", toggleCameraFrameCrop, L"\u25CF  Camera-frame crop disabled", true},
    };
    for (const auto& c : cases) {
        appState.dirty = false;
        c.command();
        EXPECT_EQ(appState.statusText, c.status) << c.what;
        EXPECT_EQ(appState.dirty, c.dirty) << c.what;
        // This compares pointers, which holds only for the first case since every status literal
        // has a different text. It checks that ActiveCamera was rewritten to Camera.
        if (c.status == cases[0].status) {
            EXPECT_EQ(settings().source, L"Camera");
        }
        if (std::string(c.what) == "size from the absent viewport") {
            EXPECT_EQ(formatRenderSize(settings()), L"64 x 64");
        }
    }
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(StillRenderTest, SettingsDialogSummarisesTheSettings) {
    settings().outputWidth = 1920;
    settings().outputHeight = 1080;
    settings().cropCameraFrame = true;
    appState.renderStatus = L"Render: ready";
    std::wstring shown;
    std::wstring title;
    // The queued action runs inside the dialog's modal loop and copies the running dialog's
    // message and title out for the checks below.
    queueNestedLoopAction([&] {
        if (const ModalDialogState* dialog = runningModalDialog()) {
            shown = dialog->message;
            title = dialog->title;
        }
    });
    showRenderSettingsDialog();
    EXPECT_EQ(title, L"Render Settings");
    // rfind with position 0 returns 0 only if the message begins with this summary text.
    EXPECT_EQ(shown.rfind(L"Still Render Export v1\n\nSource: Active Camera\nOutput: 1920 x 1080\nCamera-frame crop: On\n"
                          L"Last status: Render: ready\n\nThis is a safe GDI viewport/camera still export layer.",
                          0),
              0u);
}

}  // namespace
}  // namespace bh
