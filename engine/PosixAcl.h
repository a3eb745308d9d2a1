// POSIX access control lists in the kernel's own form, the extended attributes
// system.posix_acl_access and system.posix_acl_default: read from a file or
// folder held open, given to a file, and the entries a file's mode depends on.
#pragma once

#include <string>
#include <sys/types.h>

// An ACL as the kernel stores it; empty for none.
using AclBytes = std::string;

// How reading an ACL went. Unreadable: not even its size could be read, as
// where a file system answers every attribute call with an error. Failed:
// it has one, of a size read, that could not be read; acl is then empty, as
// it is for Read when the file has none or its file system keeps none.
enum class AclRead { Read, Unreadable, Failed };

// Reads the access ACL of the file open as fd (O_PATH will do).
AclRead ReadAccessAcl(int fd, AclBytes &acl);
// Reads the default ACL of the folder open as fd, as ReadAccessAcl.
AclRead ReadDefaultAcl(int fd, AclBytes &acl);
// Gives the file open as fd exactly the access ACL acl, or none when acl is
// empty. false when that fails; errno then says why.
bool SetAccessAcl(int fd, const AclBytes &acl);
// The path through /proc/self/fd that leads to the file open as fd itself,
// whatever its name names now: the way to reach an O_PATH descriptor's file
// with calls that take a path.
std::string SelfPath(int fd);
// Whether error, from one of these calls, says that the file system keeps
// no ACL: the one failure that is not a failure to write.
bool KeepsNoAcl(int error);

// The permission bits (rwx) that the owning group of a file with the access
// ACL acl has in effect: its own entry, limited by the mask.
mode_t OwningGroupAccess(const AclBytes &acl);
// Takes every permission from the owning group's entry of acl and, where acl
// has no mask (or is empty), from the group bits of mode, which are its own.
void RevokeOwningGroup(mode_t &mode, AclBytes &acl);
// Leaves the group class (the group bits of mode; in acl its mask, or without
// one the owning group's entry) no permission beyond group, and others (the
// others' bits and entry) none beyond others.
void LimitClasses(mode_t &mode, AclBytes &acl, mode_t group, mode_t others);
// Whether acl has a mask entry, which the group bits of the mode then stand
// for; without one they stand for the owning group's own entry.
bool HasMask(const AclBytes &acl);
// Whether acl says more than a mode can: it has an entry beyond the owner's,
// the owning group's and others' (a named user or group, or a mask).
bool IsExtended(const AclBytes &acl);
// The permission bits (rwx for owner, group and others) that the mode of a
// file with the access ACL acl shows; 0 for none.
mode_t ModeBits(const AclBytes &acl);
// The permission bits of a file created with mode 0666 in a folder whose
// default ACL is acl: the umask plays no part then.
mode_t ModeFromDefaultAcl(const AclBytes &acl);
