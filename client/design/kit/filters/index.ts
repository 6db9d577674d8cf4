export * from './filterModel';
export { FilterTokenChip, type FilterTokenChipProps } from './FilterTokenChip';
export { FilterRail, type FilterRailProps } from './FilterRail';
export { FilterPopover, type FilterPopoverProps } from './FilterPopover';
export { FilterSheet, type FilterSheetProps } from './FilterSheet';
export { FilterStamp, type FilterStampProps } from './FilterStamp';
export { FilterBar, type FilterBarProps } from './FilterBar';
