// placeholder so the library target has a source; replaced as the folder fills
