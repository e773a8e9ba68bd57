#include "render/qt/picture_file.h"

#include <memory>

#include "model/file_io.h"

namespace velmora {

TPictureFileResult SavePictureFile(TBlock& block, const TDisplayOptions& windowOptions,
                                   bool flowchart, const TPictureOptions& picture,
                                   const std::string& path, long long tileRows) {
  TPictureFileResult result;
  // The files written so far: finished, each waiting to take its target's place.
  std::vector<std::unique_ptr<TAtomicFile>> files;
  std::vector<std::string> paths;
  // The first failure of the files themselves; a picture that is too large is the picture's.
  std::string failure;
  auto write = [&](long long tile, long long tiles, std::string_view bytes) {
    if (static_cast<long long>(files.size()) <= tile) {
      if (!files.empty()) {
        if (TFileError error = files.back()->Finish()) {
          failure = error.Message;
          return false;
        }
      }
      paths.push_back(TilePath(path, tile, tiles));
      files.push_back(std::make_unique<TAtomicFile>());
      if (TFileError error = files.back()->Open(paths.back())) {
        failure = error.Message;
        return false;
      }
    }
    if (files.back()->Write(bytes)) return true;
    failure = files.back()->WriteFailure().Message;
    return false;
  };
  const bool tiled = tileRows > 0 && picture.Format == TPictureFormat::Png;
  result.Picture =
      tiled ? WriteDiagramPngTiles(block, windowOptions, flowchart, picture, tileRows, write)
            : WriteDiagramPicture(block, windowOptions, flowchart, picture,
                                  [&](std::string_view bytes) { return write(0, 1, bytes); });
  if (result.Picture.Error == TPictureError::TooLarge) {
    result.Failure = PictureTooLargeText(result.Picture);
    return result;
  }
  if (result.Picture.Error == TPictureError::Write) {
    result.Failure = failure.empty() ? StreamWriteErrorText() : failure;
    return result;
  }
  for (const std::unique_ptr<TAtomicFile>& file : files) {
    if (TFileError error = file->Finish()) {
      result.Failure = error.Message;
      return result;
    }
  }
  for (const std::unique_ptr<TAtomicFile>& file : files) {
    if (TFileError error = file->Commit()) {
      result.Failure = error.Message;
      return result;
    }
  }
  result.Paths = std::move(paths);
  return result;
}

}  // namespace velmora
