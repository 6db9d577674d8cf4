import type { CSSProperties, ReactNode } from 'react';

export interface PhrasebookListProps {
  onOpen: (phrase: { id: string }) => void;
  selectedId: string | null;
  onPhrasesChange: (phrases: { id: string }[]) => void;
  baseUrl: string;
  sourceLanguage: string;
  targetLanguage: string;
  ListHeaderComponent?: ReactNode;
  contentContainerStyle?: CSSProperties;
}

/** The phrases segment of the vocabulary tab; shows its header until the phrasebook is built. */
export function PhrasebookList({ ListHeaderComponent, contentContainerStyle }: PhrasebookListProps) {
  return <div style={contentContainerStyle}>{ListHeaderComponent}</div>;
}

export interface PhraseDetailPaneProps {
  phraseId: string | null;
}

export function PhraseDetailPane(_props: PhraseDetailPaneProps) {
  return null;
}
