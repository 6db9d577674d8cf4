export { PhrasebookList, type PhrasebookListProps } from './PhrasebookList';
export { PhraseDetailPane, type PhraseDetailPaneProps } from './PhraseDetailPane';
export { PhraseScreen } from './PhraseScreen';
export { kindLabel, literalnessLabel, phraseMetaLine, registerLabel, selectedRendering } from './labels';
