// SPDX-License-Identifier: GPL-3.0-or-later
import { CoreClient } from './core_client.js';
import { makeApi } from './api.js';
const core = new CoreClient();
window.quillmorph = makeApi(core);
