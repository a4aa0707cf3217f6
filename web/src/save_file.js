// SPDX-License-Identifier: GPL-3.0-or-later
// Hands the engine bytes to save as a file of this name, as a link with a
// download name does: every engine saves it where it saves downloads.
export function saveFile(bytes, type, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The engine may still be reading the URL when the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
