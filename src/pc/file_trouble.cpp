/*
 * Words a FileTrouble for the user. file_trouble_text puts the title, the reason for the error
 * number and the places into one sentence, and the action chooses between the wording for reading
 * and for saving.
 */
#include "pc/file_trouble.h"

#include <cerrno>
#include <cstring>

namespace {

std::string reason(const FileTrouble& t) {
    switch (t.error) {
        case FileTrouble::kNotRegularFile:  // a save's new copy or the file itself is a folder, FIFO or
                                            // device
            return t.action == FileTrouble::Action::read ? "not a regular file"
                                                         : "not a regular file in the way";
        case ENOENT:
            // The same error means different things: in reading the file is absent, in saving the
            // folder is.
            return t.action == FileTrouble::Action::read ? "missing" : "no such folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EFBIG:
            return "disk full (the file size limit is reached)";
        case EROFS:
            return "read-only file system";
        default: {
            std::string text = std::strerror(t.error);
            // The system's text follows a colon, so its capital is lowered: "Input/output error"
            // becomes "input/output error".
            if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
                text[0] = static_cast<char>(text[0] - 'A' + 'a');
            return text;
        }
    }
}

std::string joined(const std::vector<std::filesystem::path>& places) {
    std::string text;
    for (const auto& place : places) text += (text.empty() ? "" : ", ") + place.string();
    return text;
}

}  // namespace

std::string file_trouble_title(const FileTrouble& t) {
    return t.name + (t.action == FileTrouble::Action::read ? " cannot be read" : " cannot be saved");
}

std::string file_trouble_text(const FileTrouble& t) {
    std::string text = file_trouble_title(t) + ": " + reason(t);
    if (t.action == FileTrouble::Action::read) {
        // A missing file "X" sought in folders a and b gives "X cannot be read: missing (looked in
        // a, b)".
        return text + " (" + (t.error == ENOENT ? "looked in " : "") + joined(t.places) + ")";
    }
    text += " (in " + joined(t.places) + ")";
    // The flag is false when the new file took the old one's name but syncing the folder failed.
    return text + "; " + t.name + (t.old_file_kept ? " is left as it was" : " may not be on the disk yet");
}
