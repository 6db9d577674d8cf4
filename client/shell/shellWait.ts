import { createContext } from 'react';

/**
 * True while the tabs are mounted, hidden, behind the gate's wait: their screens start their own
 * loads beside the gate's instead of after it, and the shell does not yet say that the tabs show.
 */
export const ShellBehindWait = createContext(false);
