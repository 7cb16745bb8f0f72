// The effect file check: any bytes are read without a crash or undefined
// behaviour, and a file it accepts is a RIFF WAVE file.
#include "fuzz_support.h"

#include "audio/wave_file.h"

using namespace quendrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = Bytes(data, size);
  if (!quendrel::audio::IsWaveFile(bytes)) return 0;
  Check(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE", "an accepted file is a RIFF WAVE file");
  return 0;
}
