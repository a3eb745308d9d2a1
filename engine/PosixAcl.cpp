// POSIX ACLs read and written as the raw extended attributes: a 4-byte
// version, then 8-byte entries of a 16-bit tag, 16-bit permission bits and
// a 32-bit id, all little-endian.
#include "PosixAcl.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

const char ACCESS[] = "system.posix_acl_access";
const char DEFAULT[] = "system.posix_acl_default";

constexpr size_t HEADER_SIZE = 4;
constexpr size_t ENTRY_SIZE = 8;
constexpr size_t PERM_OFFSET = 2;  // within an entry
// Entry tags (those that name no user or group of their own).
constexpr unsigned USER_OBJ = 0x01;
constexpr unsigned GROUP_OBJ = 0x04;
constexpr unsigned MASK = 0x10;
constexpr unsigned OTHER = 0x20;
// An ACL larger than this is not one the kernel would keep.
constexpr size_t MAX_ACL_SIZE = 1 << 16;

unsigned Field16(const AclBytes &acl, size_t at)
{
    return static_cast<unsigned char>(acl[at]) | static_cast<unsigned char>(acl[at + 1]) << 8;
}

// Where the permission bits of the first entry tagged tag lie; npos when
// acl has no such entry.
size_t PermOffset(const AclBytes &acl, unsigned tag)
{
    for (size_t at = HEADER_SIZE; at + ENTRY_SIZE <= acl.size(); at += ENTRY_SIZE) {
        if (Field16(acl, at) == tag)
            return at + PERM_OFFSET;
    }
    return AclBytes::npos;
}

// The permission bits of the entry tagged tag; absent when there is none.
mode_t Perm(const AclBytes &acl, unsigned tag, mode_t absent = 0)
{
    const size_t at = PermOffset(acl, tag);
    return at == AclBytes::npos ? absent : static_cast<mode_t>(Field16(acl, at) & 07);
}

// Clears the permission bits that keep lacks from the first entry tagged tag.
void LimitEntry(AclBytes &acl, unsigned tag, mode_t keep)
{
    const size_t at = PermOffset(acl, tag);
    if (at != AclBytes::npos) {
        acl[at] = static_cast<char>(Field16(acl, at) & keep & 07);
        acl[at + 1] = 0;
    }
}

// Reads the attribute of the file open as fd. getxattr refuses an O_PATH
// descriptor, so the attribute is read through /proc/self/fd, whose entry
// leads to that very file, never to whatever its name names now.
AclRead ReadAcl(int fd, const char *attribute, AclBytes &acl)
{
    const std::string path = SelfPath(fd);
    acl.clear();
    for (bool sized = false;; sized = true) {
        const ssize_t size = getxattr(path.c_str(), attribute, nullptr, 0);
        if (size < 0 && (errno == ENODATA || KeepsNoAcl(errno)))
            return AclRead::Read;
        // Once a size was read, the file has an ACL: an error is not "none".
        if (size < 0)
            return sized ? AclRead::Failed : AclRead::Unreadable;
        if (static_cast<size_t>(size) > MAX_ACL_SIZE)
            return AclRead::Failed;
        acl.resize(static_cast<size_t>(size));
        const ssize_t got = getxattr(path.c_str(), attribute, &acl[0], acl.size());
        if (got >= 0) {
            acl.resize(static_cast<size_t>(got));
            return AclRead::Read;
        }
        acl.clear();  // never bytes that were not read
        if (errno != ERANGE)  // ERANGE: it grew since its size was asked
            return AclRead::Failed;
    }
}

}  // namespace

AclRead ReadAccessAcl(int fd, AclBytes &acl)
{
    return ReadAcl(fd, ACCESS, acl);
}

AclRead ReadDefaultAcl(int fd, AclBytes &acl)
{
    return ReadAcl(fd, DEFAULT, acl);
}

bool SetAccessAcl(int fd, const AclBytes &acl)
{
    if (!acl.empty())
        return fsetxattr(fd, ACCESS, acl.data(), acl.size(), 0) == 0;
    // "Not supported" is no proof: a FUSE file system without a removal
    // handler answers so while the file keeps the ACL it inherited.
    return fremovexattr(fd, ACCESS) == 0 || errno == ENODATA;
}

std::string SelfPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool KeepsNoAcl(int error)
{
    // ENOTSUP is EOPNOTSUPP on Linux; both are named for other systems.
    return error == EOPNOTSUPP || error == ENOTSUP;
}

mode_t OwningGroupAccess(const AclBytes &acl)
{
    return Perm(acl, GROUP_OBJ) & Perm(acl, MASK, 07);
}

void RevokeOwningGroup(mode_t &mode, AclBytes &acl)
{
    LimitEntry(acl, GROUP_OBJ, 0);
    if (!HasMask(acl))
        mode &= ~static_cast<mode_t>(S_IRWXG);
}

void LimitClasses(mode_t &mode, AclBytes &acl, mode_t group, mode_t others)
{
    mode &= ~((~group & 07) << 3 | (~others & 07));
    LimitEntry(acl, HasMask(acl) ? MASK : GROUP_OBJ, group);
    LimitEntry(acl, OTHER, others);
}

bool HasMask(const AclBytes &acl)
{
    return PermOffset(acl, MASK) != AclBytes::npos;
}

bool IsExtended(const AclBytes &acl)
{
    for (size_t at = HEADER_SIZE; at + ENTRY_SIZE <= acl.size(); at += ENTRY_SIZE) {
        const unsigned tag = Field16(acl, at);
        if (tag != USER_OBJ && tag != GROUP_OBJ && tag != OTHER)
            return true;
    }
    return false;
}

mode_t ModeBits(const AclBytes &acl)
{
    // As the kernel keeps a mode with an ACL: the mask, where there is one,
    // stands for the group.
    const mode_t group = HasMask(acl) ? Perm(acl, MASK) : Perm(acl, GROUP_OBJ);
    return Perm(acl, USER_OBJ) << 6 | group << 3 | Perm(acl, OTHER);
}

mode_t ModeFromDefaultAcl(const AclBytes &acl)
{
    return ModeBits(acl) & 0666;
}
