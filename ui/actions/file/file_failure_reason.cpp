/*
 * Translates a system error number into interface text by searching a constant table from the top,
 * and falls back to a sentence containing the number. FaultText puts the result into its message
 * as the reason.
 */
#include "ui/actions/file/file_failure_reason.h"

#include <cerrno>
#include <string>

#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "platform/file_io.h"

namespace formulant {

namespace {

struct TReasonText {
  int Error;
  TMathStringId Text;
};

// The first row with a matching number wins, so constants that share a value on some platform are
// harmless here, where duplicate case labels in a switch would not compile. The last row's number
// must differ from all those above it to be reached.
constexpr TReasonText kReasons[] = {
    {ENOENT, kStrNoSuchFileOrDirectory},
    {EACCES, kStrPermissionDenied},
    {EPERM, kStrOperationNotPermitted},
    {EISDIR, kStrIsADirectory},
    {ENOTDIR, kStrNotADirectory},
    {ENXIO, kStrNoSuchDeviceOrAddress},
    {ENODEV, kStrNoSuchDevice},
    {ENOSPC, kStrNoSpaceLeftOnDevice},
    {EDQUOT, kStrDiskQuotaExceeded},
    {EROFS, kStrReadOnlyFileSystem},
    {EEXIST, kStrFileExists},
    {ELOOP, kStrTooManyLevelsOfSymbolicLinks},
    {ENAMETOOLONG, kStrFileNameTooLong},
    {EFBIG, kStrFileTooLarge},
    {EIO, kStrInputOutputError},
    {EMFILE, kStrTooManyOpenFiles},
    {ENFILE, kStrTooManyOpenFilesInSystem},
    {ENOMEM, kStrCannotAllocateMemory},
    {EBUSY, kStrDeviceOrResourceBusy},
    {ETXTBSY, kStrTextFileBusy},
    {EINVAL, kStrInvalidArgument},
    {EXDEV, kStrInvalidCrossDeviceLink},
    {EMLINK, kStrTooManyLinks},
    {EAGAIN, kStrResourceTemporarilyUnavailable},
    {EINTR, kStrInterruptedSystemCall},
    {EOVERFLOW, kStrValueTooLargeForDefinedData},
    {ESTALE, kStrStaleFileHandle},
    {EOPNOTSUPP, kStrOperationNotSupported},
    {EBADF, kStrBadFileDescriptor},
    {platform::kNotARegularFile, kStrNotARegularFile},
};

}  // namespace

std::u16string FileFailureReason(int AError) {
  for (const TReasonText& reason : kReasons)
    if (reason.Error == AError) return GetMathString(reason.Text);
  // A number without a row keeps its digits: 9999 is passed to kStrSystemError as "9999".
  return FormatMathString(kStrSystemError, {Utf8ToUtf16(std::to_string(AError))});
}

}  // namespace formulant
