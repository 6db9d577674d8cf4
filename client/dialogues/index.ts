export { DialoguesSegment } from './DialoguesSegment';
export type { DialoguesSegmentProps } from './DialoguesSegment';
