import type { HTMLAttributes } from 'react';
import { useSheetTitleId } from './sheetTitle';

export interface SheetTitleProps extends HTMLAttributes<HTMLElement> {
  as?: 'div' | 'h2';
}

/** An element that names the sheet it stands in (a `SectionTitle` does it with `sheetTitle`). */
export function SheetTitle({ as: Tag = 'div', ...props }: SheetTitleProps) {
  return <Tag {...props} id={useSheetTitleId()} />;
}
