// The camera found among the device nodes of a fake /dev and sysfs tree, laid out as the kernel
// lays out a UVC camera: /dev/videoN, and /sys/class/video4linux/videoN/device linking to the USB
// interface below the USB device that holds "product".

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camenum/camera_index.h"
#include "camenum/v4l2_capability_query.h"
#include "camenum/video_capture_devices.h"
#include "tests/support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using platform::VideoNodeCapabilities;

// This bit in the first capability field says that the second field holds the capabilities of the
// opened node alone. Without it the second field has no meaning and the first one must decide.
constexpr std::uint32_t kPerNode = V4L2_CAP_DEVICE_CAPS;
// The union over both nodes of a UVC camera. The capture node and the metadata node report the
// same union, so only their per-node field tells them apart.
constexpr std::uint32_t kCaptureAndMetadata = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;

// One device node as a test describes it. FakeVideoTree::Add turns it into a file in the fake
// /dev, a capability answer and the sysfs entries that lead to its USB device, if it has one.
struct FakeNode {
  int number;
  VideoNodeCapabilities capabilities;
  std::optional<std::string> usbProduct;  // nothing: not a USB device
  bool usbProductStringMissing = false;  // a USB device that reports no product string
};

FakeNode UsbCamera(int number, std::string product, std::string card = "UVC Camera") {
  return {number,
          {kCaptureAndMetadata | kPerNode, V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING, std::move(card)},
          std::move(product)};
}

// The second node that the UVC driver creates for each camera.
FakeNode UsbMetadataNode(int number, std::string product) {
  return {number,
          {kCaptureAndMetadata | kPerNode, V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING, "UVC Camera"},
          std::move(product)};
}

// The empty product still counts as a value, so Add builds the USB device folder with its idVendor
// but writes no "product" file. With std::nullopt the node would not be a USB device at all.
FakeNode UsbCameraWithoutProductString(int number, std::string card) {
  FakeNode node = UsbCamera(number, "", std::move(card));
  node.usbProductStringMissing = true;
  return node;
}

// The per-node field is 0 and the callers leave out kPerNode, so the capabilities given here have
// to be judged from the first field.
FakeNode NonUsbDevice(int number, std::uint32_t capabilities, std::string card) {
  return {number, {capabilities, 0, std::move(card)}, std::nullopt};
}

// Answers capability queries from a table, as plain files in the fake /dev cannot answer for
// themselves. An entry holding std::nullopt is a node that may be asked but is no V4L2 device; a
// name without an entry must not be asked at all.
class FakeCapabilityQuery final : public platform::CapabilityQuery {
 public:
  std::map<std::string, std::optional<VideoNodeCapabilities>> answers;  // by node name
  std::set<std::string> askedForReal;  // nodes that the real query opens

  std::optional<VideoNodeCapabilities> Query(const fs::path& node) const override {
    const std::string name = node.filename().string();
    // Tested before the table, so a name listed here needs no entry in answers.
    if (askedForReal.contains(name)) return platform::V4l2CapabilityQuery().Query(node);
    const auto answer = answers.find(name);
    if (answer == answers.end()) {
      ADD_FAILURE() << "queried " << node << ", which is not a video node";
      return std::nullopt;
    }
    return answer->second;
  }
};

// A temporary tree, removed again when the case ends.
class FakeVideoTree {
 public:
  FakeVideoTree() {
    // The assignment inside the call stores the root and creates it in one step.
    fs::create_directories(tree_.deviceRoot = root_.path() / "dev");
    // The inner parentheses matter: sysfsRoot keeps only the path ending in "sys", while the
    // folders created reach down to class/video4linux.
    fs::create_directories((tree_.sysfsRoot = root_.path() / "sys") / "class" / "video4linux");
    // A stray "product" above the sysfs root must never be taken for a device's.
    WriteFile(root_.path() / "product", "Corvane Vexoro\n");
  }

  // Replaces earlier content and closes the file at the end of the statement. It creates no parent
  // folders and reports no failure, so the folder has to exist first.
  static void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  // Each number can be added only once per tree, because creating the "device" link a second time
  // throws.
  void Add(const FakeNode& node) {
    const std::string name = "video" + std::to_string(node.number);
    WriteFile(tree_.deviceRoot / name, "");
    query_.answers[name] = node.capabilities;

    const fs::path classEntry = tree_.sysfsRoot / "class" / "video4linux" / name;
    fs::create_directories(classEntry);
    // The path for a device that is not on USB: no idVendor or product file is written along it,
    // which leaves the card name as the only name.
    std::string device = "devices/platform/vivid." + std::to_string(node.number);
    if (node.usbProduct) {
      // The root hub above the camera is a USB device with a product string of its own.
      const std::string rootHub = "devices/pci0000:00/0000:00:14.0/usb1";
      const std::string usbDevice = rootHub + "/1-" + std::to_string(node.number);
      // Creates the root hub's folder on the way, so the hub's files can be written next. Further
      // cameras share the hub and rewrite its files with the same text.
      fs::create_directories(tree_.sysfsRoot / usbDevice);
      WriteFile(tree_.sysfsRoot / rootHub / "idVendor", "1d6b\n");
      WriteFile(tree_.sysfsRoot / rootHub / "product", "xHCI Host Controller\n");
      WriteFile(tree_.sysfsRoot / usbDevice / "idVendor", "534d\n");
      if (!node.usbProductStringMissing) WriteFile(tree_.sysfsRoot / usbDevice / "product", *node.usbProduct + "\n");
      // For number 3 this ends in usb1/1-3/1-3:1.0. The link leads to the interface, so the
      // product name lies one folder up and the hub's name two folders up.
      device = usbDevice + "/1-" + std::to_string(node.number) + ":1.0";
    }
    fs::create_directories(tree_.sysfsRoot / device);
    // The target is relative to the folder holding the link: from class/video4linux/video3, three
    // steps up reach the sysfs root.
    fs::create_directory_symlink("../../../" + device, classEntry / "device");
  }

  // Runs the whole path from argument to exit code, with real enumeration code over the fake tree
  // and the table of answers.
  int CameraIndex(const std::string& argument) const {
    return CameraEnumeratorExitCode({argument}, [this] { return platform::EnumerateVideoCaptureNames(tree_, query_); });
  }

  const platform::VideoDeviceTree& Tree() const { return tree_; }
  FakeCapabilityQuery& Query() { return query_; }

 private:
  TemporaryFolder root_;
  platform::VideoDeviceTree tree_;
  FakeCapabilityQuery query_;
};

TEST(CameraOnFakeTree, FriendlyNamesMatchWholeAndExactly) {
  struct Case {
    const char* argument;
    const char* product;
    int expected;
  };
  // "Corvane Vexoro 1.10" begins with an accepted name and is still refused. Add ends each product
  // with a newline, which must be dropped, whereas the trailing blank has to survive and spoil the
  // match.
  const Case cases[] = {
      {"Vexoro", "Corvane Vexoro", 3},
      {"Vexoro", "Corvane Vexoro 1.1", 3},
      {"Kesvin", "Corvane Kesvin Internal", 3},
      {"Kesvin", "Corvane Kesvin External", 3},
      {"Vexoro", "Corvane Kesvin Internal", kCameraNotFound},
      {"Kesvin", "Corvane Vexoro", kCameraNotFound},
      {"Vexoro", "Corvane Vexoro 1.10", kCameraNotFound},
      {"Vexoro", "Corvane Vexoro Pro", kCameraNotFound},
      {"Vexoro", "Corvane Vexoro ", kCameraNotFound},
      {"Vexoro", "Corvane Vexor", kCameraNotFound},
      {"Vexoro", "corvane vexoro", kCameraNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument) + " / \"" + c.product + "\"");
    FakeVideoTree tree;
    // The only node has number 3, so an answer of 3 shows that the node's number is returned and
    // not its position in the list, which would be 0.
    tree.Add(UsbCamera(3, c.product));
    EXPECT_EQ(tree.CameraIndex(c.argument), c.expected);
  }
}

TEST(CameraOnFakeTree, TheDeviceChosenIsTheFirstAcceptedCaptureNode) {
  struct Case {
    const char* label;
    std::vector<FakeNode> nodes;
    int expected;
  };
  // Sorted as text, video10 would come before video9, hence the case expecting 9. In the
  // skipped-node cases the names are acceptable, so only the capabilities can rule those nodes
  // out.
  const Case cases[] = {
      {"no device", {}, kCameraNotFound},
      {"lower index wins though its name is tested second",
       {UsbCamera(5, "Corvane Vexoro"), UsbCamera(2, "Corvane Vexoro 1.1")},
       2},
      {"devices ordered by number, not by name", {UsbCamera(10, "Corvane Vexoro"), UsbCamera(9, "Corvane Vexoro")}, 9},
      {"other cameras before it",
       {UsbCamera(0, "Integrated Webcam"), UsbMetadataNode(1, "Integrated Webcam"), UsbCamera(2, "Corvane Vexoro")},
       2},
      {"metadata node of the camera skipped",
       {UsbMetadataNode(0, "Corvane Vexoro"), UsbCamera(1, "Corvane Vexoro")},
       1},
      {"output node skipped",
       {NonUsbDevice(0, V4L2_CAP_VIDEO_OUTPUT, "Corvane Vexoro"), UsbCamera(4, "Corvane Vexoro")},
       4},
      {"without per-node caps the device caps decide",
       {NonUsbDevice(0, V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING, "Corvane Vexoro")},
       0},
      {"largest index an exit status carries", {UsbCamera(127, "Corvane Vexoro")}, 127},
      {"index the exit status cannot carry", {UsbCamera(128, "Corvane Vexoro")}, kCameraNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeVideoTree tree;
    for (const FakeNode& node : c.nodes) tree.Add(node);
    EXPECT_EQ(tree.CameraIndex("Vexoro"), c.expected);
  }
}

TEST(CameraOnFakeTree, NodesThatAreNotVideoNodesAreIgnored) {
  FakeVideoTree tree;
  // None of these names has an entry in answers, so merely querying one fails the test, even if
  // the right camera is found afterwards.
  for (const char* name : {"video", "video01", "videoX", "video-1", "media0", "v4l-subdev0"}) {
    FakeVideoTree::WriteFile(tree.Tree().deviceRoot / name, "");
  }
  fs::create_directory(tree.Tree().deviceRoot / "v4l");
  FakeVideoTree::WriteFile(tree.Tree().deviceRoot / "video6", "");
  // The entry is needed: video6 is a proper node name and will be queried. The search must then go
  // on to video7.
  tree.Query().answers["video6"] = std::nullopt;  // answers as no V4L2 device
  tree.Add(UsbCamera(7, "Corvane Vexoro"));
  EXPECT_EQ(tree.CameraIndex("Vexoro"), 7);
}

TEST(CameraOnFakeTree, TheUsbProductNameIsPreferredOverTheCardName) {
  struct Case {
    const char* label;
    FakeNode node;
    int expected;
  };
  // The card name replaces a missing product string, never one that is present but not accepted.
  // In the last case, climbing past the camera's own USB device would find "xHCI Host Controller"
  // and give kCameraNotFound.
  const Case cases[] = {
      {"product accepted, card not", UsbCamera(1, "Corvane Vexoro", "USB2.0 Camera: USB2.0 Camera"), 1},
      {"card accepted, product not", UsbCamera(1, "USB2.0 Camera", "Corvane Vexoro"), kCameraNotFound},
      {"no USB device: the card name", NonUsbDevice(1, V4L2_CAP_VIDEO_CAPTURE, "Corvane Vexoro 1.1"), 1},
      {"no USB device, card not accepted", NonUsbDevice(1, V4L2_CAP_VIDEO_CAPTURE, "vivid"), kCameraNotFound},
      {"USB device without a product string: the card name, not its hub's",
       UsbCameraWithoutProductString(1, "Corvane Vexoro"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeVideoTree tree;
    tree.Add(c.node);
    EXPECT_EQ(tree.CameraIndex("Vexoro"), c.expected);
  }
}

TEST(CameraOnFakeTree, ANodeMissingFromSysfsIsKnownByItsCardName) {
  FakeVideoTree tree;
  // Written by hand because Add would also create the sysfs entry that this case has to lack.
  FakeVideoTree::WriteFile(tree.Tree().deviceRoot / "video2", "");
  tree.Query().answers["video2"] = VideoNodeCapabilities{V4L2_CAP_VIDEO_CAPTURE, 0, "Corvane Vexoro"};
  EXPECT_EQ(tree.CameraIndex("Vexoro"), 2);
}

// Nodes that no open or capability query gets through, each made in the fake /dev by `make`.
struct UnanswerableNode {
  const char* label;
  void (*make)(const fs::path& node);
};

const UnanswerableNode kUnanswerableNodes[] = {
    {"a plain file", [](const fs::path& node) { FakeVideoTree::WriteFile(node, ""); }},
    {"gone since it was listed", [](const fs::path&) {}},
    {"a folder (EISDIR)", [](const fs::path& node) { fs::create_directory(node); }},
    {"a link that leads to itself (ELOOP)", [](const fs::path& node) { fs::create_symlink(node.filename(), node); }},
    // EACCES for a user; root opens it and the query then finds no V4L2 device.
    {"no read or write permission",
     [](const fs::path& node) {
       // The file is created while it can still be written; its permissions go afterwards.
       FakeVideoTree::WriteFile(node, "");
       fs::permissions(node, fs::perms::none);
     }},
};

// A webcam held by another program or a node without permission must not hide the camera.
TEST(CameraOnFakeTree, ANodeThatCannotBeQueriedIsSkipped) {
  for (const UnanswerableNode& unanswerable : kUnanswerableNodes) {
    SCOPED_TRACE(unanswerable.label);
    FakeVideoTree tree;
    const fs::path node = tree.Tree().deviceRoot / "video0";
    unanswerable.make(node);
    // Checks the real query on its own first, before the enumeration has to cope with the same
    // node.
    EXPECT_FALSE(platform::V4l2CapabilityQuery().Query(node).has_value());

    // A node gone since it was listed cannot be listed here; a link that leads nowhere stands in.
    if (fs::symlink_status(node).type() == fs::file_type::not_found) fs::create_symlink("nowhere", node);
    // Sends video0 to the real query while video1 is answered from the table. Without this the
    // missing entry for video0 would fail the test.
    tree.Query().askedForReal.insert("video0");
    tree.Add(UsbCamera(1, "Corvane Vexoro"));
    EXPECT_EQ(tree.CameraIndex("Vexoro"), 1);
  }
}

TEST(CameraOnFakeTree, ADeviceFolderThatCannotBeListedGivesTheFailureCode) {
  struct Case {
    const char* label;
    void (*replace)(const fs::path& deviceRoot);
  };
  const Case cases[] = {
      {"no device folder", [](const fs::path& deviceRoot) { fs::remove_all(deviceRoot); }},
      {"a file in its place",
       [](const fs::path& deviceRoot) {
         // The folder has to go first, since a file cannot be opened for writing where a folder
         // stands.
         fs::remove_all(deviceRoot);
         FakeVideoTree::WriteFile(deviceRoot, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeVideoTree tree;
    // An acceptable camera is present before the folder is replaced. The result must be
    // kEnumerationFailed, distinct from the kCameraNotFound that an empty but readable folder
    // gives.
    tree.Add(UsbCamera(0, "Corvane Vexoro"));
    c.replace(tree.Tree().deviceRoot);
    EXPECT_EQ(tree.CameraIndex("Vexoro"), kEnumerationFailed);
  }
}

}  // namespace
}  // namespace corvane
