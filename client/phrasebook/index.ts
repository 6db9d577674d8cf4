export { PhrasebookList, PhraseDetailPane } from './PhrasebookPieces';
export type { PhrasebookListProps, PhraseDetailPaneProps } from './PhrasebookPieces';
