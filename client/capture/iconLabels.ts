// Accessible names of the lookup views' icon-only buttons. The message tables hold no texts
// for them, so they stay in English.
export const BACK_LABEL = 'Back';
export const SPEAK_LABEL = 'Speak';
