#include "render/qt/png_stream_writer.h"

#include <png.h>
#include <zlib.h>

namespace velmora {

// libpng reports its errors by a long jump back to the call that met them. So every call into it
// stands right after its own setjmp, in a function that holds nothing needing to be destroyed.
struct TPngStreamWriter::TState {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  TPngStreamWriter* Owner = nullptr;
};

namespace {

[[noreturn]] void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}
void OnFlush(png_structp) {}

}  // namespace

void TPngStreamWriter::Take(TState& state, const uint8_t* data, size_t length) {
  TPngStreamWriter& self = *state.Owner;
  if (self.failed_) return;
  if (!self.sink_(std::string_view(reinterpret_cast<const char*>(data), length))) {
    self.failed_ = true;
  }
}

TPngStreamWriter::TPngStreamWriter(TByteSink sink) : sink_(std::move(sink)), state_(new TState) {
  state_->Owner = this;
  state_->Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (state_->Png) state_->Info = png_create_info_struct(state_->Png);
  if (!state_->Png || !state_->Info) failed_ = true;
}

TPngStreamWriter::~TPngStreamWriter() {
  png_destroy_write_struct(&state_->Png, &state_->Info);
  delete state_;
}

bool TPngStreamWriter::Begin(uint32_t width, uint32_t height, bool alpha) {
  if (failed_ || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    failed_ = true;
    return false;
  }
  png_structp png = state_->Png;
  png_infop info = state_->Info;
  if (setjmp(png_jmpbuf(png))) {
    failed_ = true;
    return false;
  }
  png_set_write_fn(
      png, state_,
      [](png_structp p, png_bytep data, size_t length) {
        Take(*static_cast<TState*>(png_get_io_ptr(p)), data, length);
      },
      OnFlush);
  // The limits libpng sets for itself by default are far below PNG's own.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Diagrams are long runs of one colour: the fastest compression loses little on them, and
  // the row above predicts a row best.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  // Qt's pixels are blue, green, red, alpha in memory.
  png_set_bgr(png);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  return !failed_;
}

bool TPngStreamWriter::WriteRow(const uint8_t* pixels) {
  if (failed_) return false;
  png_structp png = state_->Png;
  if (setjmp(png_jmpbuf(png))) {
    failed_ = true;
    return false;
  }
  png_write_row(png, pixels);
  return !failed_;
}

bool TPngStreamWriter::Finish() {
  if (failed_) return false;
  png_structp png = state_->Png;
  if (setjmp(png_jmpbuf(png))) {
    failed_ = true;
    return false;
  }
  png_write_end(png, nullptr);
  return !failed_;
}

}  // namespace velmora
