// SPDX-License-Identifier: GPL-3.0-or-later
// The version of the records the core, the worker and the page pass: the
// bundle takes it from web/core/binding.cpp, where it is defined. A record
// of another version comes from a part built apart from the others, whose
// fields may mean something else, and is not read.
import { version } from 'quillmorph-wire';

export const kWireVersion = version;

// `record`, when it is of this version; `from` names its sender.
export function checkVersion(record, from) {
  if (record?.version !== kWireVersion)
    throw new Error(`${from} sent a record of version ${record?.version}, and this page reads version ${kWireVersion}`);
  return record;
}
