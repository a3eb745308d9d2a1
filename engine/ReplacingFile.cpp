// Replacing a file by rename: a temporary file in the target's folder is
// written, synced and closed, each step checked, and then renamed over it.
#include "ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links chained longer than this are taken for a loop, as the kernel does.
constexpr int MAX_LINK_HOPS = 40;
// Keeps the temporary file's name within the file system's name limit.
constexpr size_t MAX_TEMP_BASE = 200;
// Names taken by other files before giving up.
constexpr int MAX_TEMP_ATTEMPTS = 100;

// The part of path up to and including its last '/' ("" when it has none).
std::string DirectoryPart(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A sticky folder that others may write to, as /tmp: anyone there may have
// planted a file or a link under the name the PDF is to have.
bool IsShared(const struct stat &folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether an entry owned by owner in a folder may be trusted: in a shared
// folder only the user's own and the folder owner's are.
bool Trusted(uid_t owner, const struct stat &folder)
{
    return !IsShared(folder) || owner == geteuid() || owner == folder.st_uid;
}

// Whether the regular file file may be replaced where it stands in folder.
// In a shared folder, a file with another link may be a file of the user's
// that someone it was shared with linked there: it would pass its ACL on to
// the PDF.
bool TrustedFile(const struct stat &file, const struct stat &folder)
{
    return Trusted(file.st_uid, folder) && (!IsShared(folder) || file.st_nlink == 1);
}

// Whether the link at path, whose own status is link, may be followed: one
// planted by another user could have the PDF written over a file of this
// user's. The kernel refuses the same links on open (fs.protected_symlinks),
// but the links are resolved here, where that rule would not apply, and it
// may be switched off.
bool MayFollow(const std::string &path, const struct stat &link)
{
    if (link.st_uid == geteuid())
        return true;
    const std::string directory = DirectoryPart(path);
    struct stat info;
    if (stat(directory.empty() ? "." : directory.c_str(), &info) != 0)
        return false;
    return Trusted(link.st_uid, info);
}

// Follows the symbolic links that path ends in, a relative one from the
// link's own directory, up to what they name. false on a loop, an unreadable
// link or one that may not be followed; a path naming nothing yet is kept as
// it is.
bool FollowLinks(std::string &path)
{
    for (int hops = 0; hops < MAX_LINK_HOPS; ++hops) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(info.st_mode))
            return true;
        if (!MayFollow(path, info))
            return false;
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof link)
            return false;
        const std::string to(link, static_cast<size_t>(length));
        path = to[0] == '/' ? to : DirectoryPart(path) + to;
    }
    return false;
}

// The process's file-creation mask. Reading it means setting it, so it is
// set back at once; the program has a single thread.
mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The first bytes of name, at most max of them, cut between two UTF-8
// characters: exFAT and NTFS refuse a name that ends inside one.
std::string NameStart(const std::string &name, size_t max)
{
    size_t cut = std::min(name.size(), max);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

// Makes a rename in the folder durable. The new file is complete and in
// place by then, so a folder that refuses to be synced does not undo that.
void SyncFolder(int folder)
{
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0)
        close(fd_);
    if (!temp_.empty())
        unlinkat(folder_, temp_.c_str(), 0);
    if (folder_ >= 0)
        close(folder_);
}

bool ReplacingFile::Open(const char *path)
{
    std::string target = path;
    if (!FollowLinks(target) || !OpenFolder(target))
        return false;
    // The target is opened only as a place (O_PATH: a device or a FIFO is
    // never opened for real), and not through a link: one put there since
    // the links were followed is refused, not followed unchecked. All that
    // decides the replace is then read from that one file.
    const int file = openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (file >= 0) {
        const bool taken = TakeOver(file);
        close(file);
        if (!taken)
            return false;
    } else if (errno == ENOENT) {
        // As creating it would: the folder's default ACL decides, or else the umask.
        AclBytes inherited;
        if (ReadDefaultAcl(folder_, inherited) != AclRead::Read)
            return false;
        mode_ = inherited.empty() ? 0666 & ~CurrentUmask() : ModeFromDefaultAcl(inherited);
    } else {
        return false;
    }
    return CreateTemp();
}

// O_PATH: a folder the user may write to and search but not list serves too.
bool ReplacingFile::OpenFolder(const std::string &target)
{
    const std::string directory = DirectoryPart(target);
    name_ = target.substr(directory.size());
    if (name_.empty())
        return false;
    folder_ = open(directory.empty() ? "." : directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder_ >= 0 && fstat(folder_, &folderInfo_) == 0;
}

// Notes what the file open as file (O_PATH) keeps: owner, group, mode and
// ACL. false when it may not be replaced or its ACL cannot be read.
bool ReplacingFile::TakeOver(int file)
{
    struct stat info;
    if (fstat(file, &info) != 0 || !MayReplace(file, info))
        return false;
    const AclRead read = ReadAccessAcl(file, acl_);
    if (read == AclRead::Failed)
        return false;
    // Whether a file system that cannot read this ACL keeps none at all is
    // told by the temporary file's, at Commit.
    aclUnread_ = read == AclRead::Unreadable;
    replacing_ = true;
    mode_ = info.st_mode & 07777;
    owner_ = info.st_uid;
    group_ = info.st_gid;
    return true;
}

// A file its user may not write stays protected, as it was when the file was
// written in place; so does a file in a shared folder that another user may
// have put there, which the kernel would not let an ordinary open write
// either (fs.protected_regular), but which a rename would replace. Write
// permission is asked of the file itself.
bool ReplacingFile::MayReplace(int file, const struct stat &info) const
{
    return S_ISREG(info.st_mode) && access(SelfPath(file).c_str(), W_OK) == 0 && TrustedFile(info, folderInfo_);
}

bool ReplacingFile::CreateTemp()
{
    const std::string prefix = "." + NameStart(name_, MAX_TEMP_BASE) + ".";
    unsigned salt = static_cast<unsigned>(getpid()) * 2654435761u ^ static_cast<unsigned>(clock());
    for (int attempt = 0; attempt < MAX_TEMP_ATTEMPTS; ++attempt) {
        char suffix[16];
        salt = salt * 1103515245u + 12345u;
        snprintf(suffix, sizeof suffix, "%08x", salt);
        const std::string name = prefix + suffix;
        // Its owner's alone until Commit: whoever opened it meanwhile could
        // go on reading all that is written, whatever mode it gets later.
        fd_ = openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool ReplacingFile::Write(const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReplacingFile::Commit()
{
    if (fd_ < 0)
        return false;
    const bool synced = SetOwnerAndMode() && fsync(fd_) == 0;
    const int fd = fd_;
    fd_ = -1;
    const bool closed = close(fd) == 0;
    if (!synced || !closed || !PutInPlace())
        return false;
    temp_.clear();
    SyncFolder(folder_);
    return true;
}

// Renames the temporary file to the target's name. Where no file stood in a
// shared folder, the name must still be free: a file another user put there
// during the write is not replaced.
bool ReplacingFile::PutInPlace()
{
    if (replacing_ || !IsShared(folderInfo_))
        return renameat(folder_, temp_.c_str(), folder_, name_.c_str()) == 0;
    if (renameat2(folder_, temp_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: a second link fails on a taken name too. The
    // PDF is in place once linked; a temporary name left is only clutter.
    if (linkat(folder_, temp_.c_str(), folder_, name_.c_str(), 0) != 0)
        return false;
    unlinkat(folder_, temp_.c_str(), 0);
    return true;
}

// A new file keeps what creating it gave it: the folder's default ACL, if
// any, was applied when the temporary file was made. A replacing one is
// given the replaced file's owner, group, ACL and mode, each as far as the
// file system allows; what it answers decides nothing, the file read back
// does.
bool ReplacingFile::SetOwnerAndMode()
{
    if (!replacing_) {
        // Where refused, it stands as creating a file in its folder made it,
        // with no more than a new file there gets.
        fchmod(fd_, mode_);
        return true;
    }
    // Refused both ways, what the file may give follows the owner and group it shows.
    if (fchown(fd_, owner_, group_) != 0 && fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {}
    struct stat info;
    if (fstat(fd_, &info) != 0)
        return false;
    Access wanted = Allowed(info, false);
    // Only a file system that keeps no ACL gets the fallback; any other
    // failure (a full disk, a quota, an I/O error) leaves the ACL missing,
    // and the look at the end fails the write.
    const bool aclRefused = !SetAccessAcl(fd_, wanted.acl) && !wanted.acl.empty() && KeepsNoAcl(errno);
    if (aclRefused) {
        wanted = Allowed(info, true);
        SetAccessAcl(fd_, wanted.acl);  // takes away one inherited from the folder
    }
    // The mode last, as a change of owner or group clears the set-id bits.
    fchmod(fd_, wanted.mode);
    return ShowsNoMore(aclRefused);
}

// The most the file may have, owned as info shows: the replaced file's mode
// and ACL, less the set-id bit of an owner or group not kept. A group not
// kept gets nothing; whoever a new owner or group moves to another class gets
// no more there than before. aclRefused: no ACL is kept, so nobody named in it
// keeps access, and the group bits give the owning group what its entry gave.
ReplacingFile::Access ReplacingFile::Allowed(const struct stat &info, bool aclRefused) const
{
    Access allowed = {mode_, aclRefused ? AclBytes() : acl_};
    const mode_t group = acl_.empty() ? mode_ >> 3 & 07 : OwningGroupAccess(acl_);
    if (aclRefused)
        allowed.mode = (mode_ & ~static_cast<mode_t>(S_IRWXG)) | group << 3;
    if (info.st_uid != owner_) {  // the old owner may now be in the group or among others
        allowed.mode &= ~static_cast<mode_t>(S_ISUID);
        LimitClasses(allowed.mode, allowed.acl, mode_ >> 6 & 07, mode_ >> 6 & 07);
    }
    if (info.st_gid != group_) {  // its members, unless named, are now among others
        allowed.mode &= ~static_cast<mode_t>(S_ISGID);
        LimitClasses(allowed.mode, allowed.acl, 07, group);
        RevokeOwningGroup(allowed.mode, allowed.acl);
    }
    return allowed;
}

// The last look before the rename, at the file read back through its
// descriptor: its owning group, named users and groups and others may do no
// more than allowed, it has no set-id bit allowed lacks, and an ACL that
// names anyone is there exactly, neither lost nor widened.
bool ReplacingFile::ShowsNoMore(bool aclRefused) const
{
    struct stat info;
    AclBytes acl;
    if (fstat(fd_, &info) != 0)
        return false;
    const AclRead read = ReadAccessAcl(fd_, acl);
    // Where neither file's ACL can be read at all, the file system gives
    // none (rclone answers EIO to every attribute call). Where only one
    // can be, the other may have had one.
    if (read == AclRead::Failed || (read == AclRead::Unreadable) != aclUnread_)
        return false;
    const Access allowed = Allowed(info, aclRefused);
    constexpr mode_t EXPOSING = S_ISUID | S_ISGID | S_IRWXG | S_IRWXO;
    // An ACL's entries count as the mode bits they stand for, should the
    // file system show a mode that says less.
    const mode_t shown = info.st_mode | ModeBits(acl);
    if ((shown & EXPOSING & ~allowed.mode) != 0)
        return false;
    return IsExtended(allowed.acl) ? acl == allowed.acl : !IsExtended(acl);
}
