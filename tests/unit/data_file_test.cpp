// The settings data file byte for byte: header, keys, filler bytes and the
// scrambled image bytes, and the reading back.
#include <gtest/gtest.h>

#include "core/files/data_file.h"

namespace tavu {
namespace {

// Builds an image of the given length in which byte i is (i * 7 + 3) mod 256. The first byte is
// forced to 0xAA, and the last becomes `final`, which the encoder mixes into the second key byte
// and every mask.
Bytes Image(std::size_t length, std::uint8_t final) {
  Bytes image(length);
  for (std::size_t i = 0; i < length; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  image[0] = 0xAA;
  image.back() = final;
  return image;
}

TEST(DataFileFiller, RulesWorkedOutByHand) {
  struct Case {
    int e, c;
    int filler;
    const char* why;
  };
  const Case cases[] = {
      {11, 9, 0x5E, "no rule: 11 ^ 0x55"},
      {257, 9, 0x54, "no rule: (257 ^ 0x55) mod 256 = 0x154 mod 256"},
      {30, 2, 31, "6 replaces 5: (170 - 60) | 30 = 126, SHR by 2"},
      {30, 40, 0xFF, "SHR 32..63: (170 - 1200) | 30 = -1026, 64-bit pattern >> 40"},
      {30, 100, 0, "SHR 64..127: 0"},
      {30, 200, 0xE9, "SHR from 128: (170 - 6000) | 30 = 0x..E93E, >> (200 mod 32 = 8)"},
      {35, 1, 0, "7 replaces 5: SHL by e = 35, in 32..127"},
      {36, 0, 119, "9 replaces 6: 87 | 36 = 119, SHL by 0"},
      {36, 1, 110, "9 replaces 6: (87 - 36) | 36 = 55, SHL by 1"},
      {42, 3, 0, "7 replaces 6: SHL by 42"},
      {45, 3, 0xE8, "9 replaces 5: (87 - 135) | 45 = -3, SHL by 3, low byte"},
      {45, 40, 0, "SHL 32..127: 0"},
      {45, 130, 0xF4, "SHL from 128: (87 - 5850) | 45 = 0x..E97D, << (130 mod 32 = 2)"},
      {63, 200, 0, "7 replaces 9: SHL by 63"},
      {25, 1, 0xFE, "5: (255 - 25) | 25 = 255, SHL by 1 = 0x1FE"},
  };
  // Each case streams its hand-worked derivation, so a failure shows which rule was expected.
  for (const auto& c : cases) EXPECT_EQ(DataFileFiller(c.e, c.c), c.filler) << c.why;
}

TEST(DataFile, LayoutKeysAndRoundTrip) {
  const Bytes image = Image(760, 0x5A);
  const Bytes file = EncodeDataFile(image, "5.09.11", 17);
  // The file has 25 bytes of header and keys, then two bytes for each image byte from index 4 to
  // the one before last: 755 bytes, or 1510 in the body.
  ASSERT_EQ(file.size(), 25u + 2u * (760u - 5u));
  EXPECT_EQ(std::string(file.begin(), file.begin() + 23), "TAVU DATA FILE v5.09.11");
  // With s = 17 the first key byte is 4 * 17 + 3 = 71, and the second is the image's last byte XOR
  // 17.
  EXPECT_EQ(file[23], 4 * 17 + 3);
  EXPECT_EQ(file[24], 0x5A ^ 17);
  // Image byte 4 + k at offsets 25 + 2k (filler) and 26 + 2k.
  for (std::size_t k : {0u, 1u, 300u, 754u}) {
    const int e = static_cast<int>(k) + 5;
    EXPECT_EQ(file[25 + 2 * k], DataFileFiller(e, image[4 + k]));
    // Each image byte is XORed with the low byte of the last image byte plus its position e = k +
    // 5; for k = 0 the mask is 0x5A + 5 = 0x5F.
    EXPECT_EQ(file[26 + 2 * k], image[4 + k] ^ ((0x5A + e) & 0xFF));
  }
  const auto decoded = DecodeDataFile(file, "5.09.11");
  ASSERT_TRUE(decoded);
  // Decoding returns only image bytes 4 to 758: the 0xAA start, bytes 1 to 3 and the last byte do
  // not come back.
  EXPECT_EQ(*decoded, Bytes(image.begin() + 4, image.end() - 1));
}

TEST(DataFile, SavesAtOtherSecondsDifferInTheKeysOnly) {
  const Bytes image = Image(760, 0x00);
  // The last image byte is 0 here, so the masks do not depend on s, and only the two key bytes can
  // differ.
  const Bytes a = EncodeDataFile(image, "3.07.07", 0);
  const Bytes b = EncodeDataFile(image, "3.07.07", 59);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (i != 23 && i != 24) {
      EXPECT_EQ(a[i], b[i]) << i;
    }
  EXPECT_EQ(a[24], 0);  // F = 0: the second key byte is s
  EXPECT_EQ(b[24], 59);
  // 4 * 59 + 3 = 239.
  EXPECT_EQ(b[23], 239);
  EXPECT_EQ(DecodeDataFile(a, "3.07.07"), DecodeDataFile(b, "3.07.07"));
}

TEST(DataFile, RefusedFiles) {
  const Bytes file = EncodeDataFile(Image(760, 1), "3.07.07", 5);
  // The firmware text in the header must match the version asked for.
  EXPECT_FALSE(DecodeDataFile(file, "5.09.11"));  // another controller generation
  EXPECT_FALSE(DecodeDataFile(Bytes(file.begin(), file.begin() + 24), "3.07.07"));  // no second key byte
  // Exactly 25 bytes, the keys with no body, are still accepted.
  EXPECT_TRUE(DecodeDataFile(Bytes(file.begin(), file.begin() + 25), "3.07.07"));   // keys, no body
  Bytes other = file;
  // A changed character in the header text makes the file be refused.
  other[5] = 'X';
  EXPECT_FALSE(DecodeDataFile(other, "3.07.07"));
}

TEST(DataFile, TheHeadersFirmwareAndItsGeneration) {
  const Bytes file = EncodeDataFile(Image(760, 0x11), "3.07.07", 5);
  EXPECT_EQ(DataFileVersion(file), "3.07.07");
  // DataFileVersion needs only the 23 header bytes; with 22 it returns an empty string.
  EXPECT_EQ(DataFileVersion(Bytes(file.begin(), file.begin() + 23)), "3.07.07");
  EXPECT_EQ(DataFileVersion(Bytes(file.begin(), file.begin() + 22)), "");  // the text cut short
  EXPECT_EQ(DataFileVersion(BytesOf("TAVU DATA FILE x3.07.07")), "");
  EXPECT_EQ(VariantOfVersion("3.07.07"), "ver_1");
  EXPECT_EQ(VariantOfVersion("5.09.11"), "ver_2");
  // Only a listed version maps to a variant; a neighbouring one gives an empty string.
  EXPECT_EQ(VariantOfVersion("5.09.12"), "");
  EXPECT_EQ(UploadLastByte("ver_1"), 560u);
  EXPECT_EQ(UploadLastByte("ver_2"), 574u);
}

// ".tvu" is added only when the file name itself has no dot. Dots in directories, under either
// separator, do not count, and an existing extension is kept, even an empty one after a trailing
// dot.
TEST(DataFile, ExtensionRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"auto", "auto.tvu"},
      {"/home/fitter/auto", "/home/fitter/auto.tvu"},
      {"/home/fit.ter/auto", "/home/fit.ter/auto.tvu"},
      {"C:\\dane.1\\auto", "C:\\dane.1\\auto.tvu"},
      {"auto.tvu", "auto.tvu"},
      {"auto.txt", "auto.txt"},
      {"auto.", "auto."},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(WithDataFileExtension(chosen), saved) << chosen;
}

}  // namespace
}  // namespace tavu
