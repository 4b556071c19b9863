// The members of a group object: the drawing objects that belong to a GIS
// object by their client identifier, and the children of a DXF picture.
#pragma once

class CKyxDrawObj;

// 1 when an object (not deleted) of a manager that may hold members still
// belongs to group; 0 otherwise.
int HasGroupClients(CKyxDrawObj* group);
// The group object updates itself after a member moved (flag 1). The
// element classes cannot yet update a group object from its members: a
// trace line says so and the result is -1.
int UpdateGroupObj(CKyxDrawObj* group, int flag);
