export { DialoguesSegment, type DialoguesSegmentProps } from './DialoguesSegment';
export { DialogueScreen } from './DialogueScreen';
