import { createContext, useContext } from 'react';

/** The id the enclosing sheet is named by: the sheet's title element carries it. */
export const SheetTitleContext = createContext<string | undefined>(undefined);

export function useSheetTitleId(): string | undefined {
  return useContext(SheetTitleContext);
}
