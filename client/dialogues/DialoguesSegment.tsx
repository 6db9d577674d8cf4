import type { CSSProperties, ReactNode } from 'react';

export interface DialoguesSegmentProps {
  ListHeaderComponent?: ReactNode;
  contentContainerStyle?: CSSProperties;
  onOpen: (dialogue: { id: string }) => void;
}

/** The dialogues segment of the vocabulary tab; shows its header until dialogues are built. */
export function DialoguesSegment({ ListHeaderComponent, contentContainerStyle }: DialoguesSegmentProps) {
  return <div style={contentContainerStyle}>{ListHeaderComponent}</div>;
}
