// libpng: the writer adds no time or text chunks, so the sheet is the same on every run.
#include "pngFile.h"

#include <png.h>
#include <cstdio>
#include <vector>

#include "failure.h"

// Converts between Picture and 8-bit RGB PNG files through libpng, one row at a time by way of a
// buffer of three bytes per pixel. Both directions follow libpng's fixed order: create the
// structs, set the error return point, attach the file, handle the header, then the rows from the
// top down. Errors end in fail with the path in the message.
void writePng(const std::string& path, const Picture& picture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) fail("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handler given, libpng reports an error by jumping back to this setjmp, which
  // then returns non-zero. It must come before the other png calls, and info is tested first so
  // that a null png is not touched.
  if (!info || setjmp(png_jmpbuf(png))) {
    std::fclose(file);
    fail("libpng failed on " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(size_t(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      Rgb c = picture.at(x, y);
      row[size_t(x) * 3] = c.r;
      row[size_t(x) * 3 + 1] = c.g;
      row[size_t(x) * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // fclose writes out what stdio still buffers, so a full disk may show only here.
  if (std::fclose(file) != 0) fail("cannot write " + path);
}

Picture readPng(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) fail("cannot read " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::fclose(file);
    fail("libpng cannot read " + path);
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Checked before any row is read, because the row buffer has room for exactly three bytes per
  // pixel; RGBA would need four.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    std::fclose(file);
    fail(path + " is not an 8-bit RGB PNG");
  }
  Picture picture(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
  std::vector<png_byte> row(size_t(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < picture.width; ++x)
      picture.at(x, y) = {row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2]};
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}
